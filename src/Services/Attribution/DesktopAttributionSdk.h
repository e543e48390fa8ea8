#pragma once

#include <memory>

#include "Services/Attribution/IAttributionSdk.h"
#include "Services/Shared/ServiceLog.h"

namespace Services::Attribution {

// The attribution a player runs on the desktop: its start and every tracked event become lines of
// "services/attribution.jsonl" (the app token is not written, only whether one was given); its log lines reach
// the configured callback on the next frame. Once started, the player is attributed to the network the
// attribution switch names ("Organic" unless set; none when the switch says null).
class DesktopAttributionSdk : public IAttributionSdk, public std::enable_shared_from_this<DesktopAttributionSdk> {
public:
    static constexpr std::string_view ServiceName = "attribution";

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;
    std::optional<AttributionRecord> Attribution() override;

    bool IsStarted() const { return _bStarted; }

private:
    bool _bStarted = false;
    AttributionConfig _config;
};

}  // namespace Services::Attribution
