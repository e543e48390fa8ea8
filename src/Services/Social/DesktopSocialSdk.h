#pragma once

#include <memory>

#include "Services/Shared/ServiceLog.h"
#include "Services/Social/ISocialSdk.h"

namespace Services::Social {

// The social platform a player runs on the desktop: it is initialised on the next frame (or as the "social"
// switch says: "fail" calls back without being initialised), and its calls become lines of
// "services/social.jsonl". CoverGame stands for the platform's own screens covering the game.
class DesktopSocialSdk : public ISocialSdk, public std::enable_shared_from_this<DesktopSocialSdk> {
public:
    static constexpr std::string_view ServiceName = "social";

    bool IsInitialized() override { return _bInitialized; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;

    // The platform covers (false) or uncovers (true) the game; the hide callback hears of it on the next frame.
    void CoverGame(bool isGameShown);

private:
    bool _bStartRequested = false;
    bool _bInitialized = false;
    std::function<void()> _onInitialized;
    std::function<void(bool)> _onHideGame;
};

}  // namespace Services::Social
