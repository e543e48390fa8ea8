/*
 * Plays a social platform by logging its calls and posting its callbacks to the main-thread queue,
 * so none runs inside the call that caused it. The start switch decides whether, when and with
 * what result the start is reported. Queued work holds weak pointers, so it does nothing once the
 * object is gone.
 */
#include "Services/Social/DesktopSocialSdk.h"

#include "Services/Shared/MainThreadQueue.h"
#include "Services/Shared/ServiceSwitches.h"

namespace Services::Social {

void DesktopSocialSdk::Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
    ServiceLog::Append(ServiceName, {{"call", "initialize"}});
    // Stored before the early return: a start still pending reads these members when it fires, and
    // so runs the newest callbacks.
    _onInitialized = std::move(onInitialized);
    _onHideGame = std::move(onHideGame);
    if (_bStartRequested) return;
    _bStartRequested = true;
    const ServiceSwitch sw = ServiceSwitches::For(ServiceName);
    if (sw.Start == StartMode::Never) return;
    const bool success = sw.Start != StartMode::Fail;
    std::weak_ptr<DesktopSocialSdk> self = weak_from_this();
    auto done = [self, success] {
        auto sdk = self.lock();
        if (!sdk) return;
        sdk->_bInitialized = success;
        // Lets a later Initialize try again after a failure.
        if (!success) sdk->_bStartRequested = false;
        ServiceLog::Append(ServiceName, {{"callback", "initialized"}, {"success", success}});
        if (sdk->_onInitialized) sdk->_onInitialized();
    };
    if (sw.Start == StartMode::Late)
        MainThreadQueue::PostAfter(sw.LateSeconds, std::move(done));
    else
        MainThreadQueue::PostFrames(1, std::move(done));
}

void DesktopSocialSdk::ActivateApp() { ServiceLog::Append(ServiceName, {{"call", "activate_app"}}); }

void DesktopSocialSdk::CoverGame(bool isGameShown) {
    std::weak_ptr<DesktopSocialSdk> self = weak_from_this();
    MainThreadQueue::PostFrames(1, [self, isGameShown] {
        auto sdk = self.lock();
        if (!sdk) return;
        ServiceLog::Append(ServiceName, {{"callback", "hide_game"}, {"game_shown", isGameShown}});
        if (sdk->_onHideGame) sdk->_onHideGame(isGameShown);
    });
}

}  // namespace Services::Social
