#pragma once

#include "Services/Attribution/IAttributionSdk.h"
#include "Services/Shared/ServiceRecorder.h"

namespace Services::Attribution {

// A scriptable attribution for tests: records every call ("Start(production, info, background)",
// "TrackEvent(level_start, mode=Level)"), keeps the last configuration, and answers `Current` as the attribution.
class RecordingAttributionSdk : public IAttributionSdk {
public:
    std::optional<AttributionRecord> Current;

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;
    std::optional<AttributionRecord> Attribution() override { return Current; }

    const AttributionConfig& LastConfig() const { return _config; }
    ServiceRecorder& Recorder() { return _recorder; }

private:
    ServiceRecorder _recorder;
    AttributionConfig _config;
};

}  // namespace Services::Attribution
