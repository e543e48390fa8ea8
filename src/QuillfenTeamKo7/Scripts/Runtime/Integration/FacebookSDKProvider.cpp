/*
 * Starts the social platform and lets callers wait for it. InitializeSDK asks for the start,
 * InitCallback sets _bInitialized, and WaitUntilInitialized polls that flag, so the callback never
 * touches the waiting task.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/FacebookSDKProvider.h"

#include "Engine/Async/Wait.h"
#include "Engine/Time.h"
#include "Services/Social/SocialSdk.h"

namespace QuillfenTeamKo7::Integration {

using Services::Social::SocialSdk;

Engine::Task<void> FacebookSDKProvider::InitializeSDK(Engine::CancellationToken token) {
    auto& sdk = SocialSdk::Current();
    // The platform can be up before this provider is; then only the activation is reported and
    // there is nothing left to wait for.
    if (sdk.IsInitialized()) {
        _bInitialized = true;
        sdk.ActivateApp();
    } else if (!_bStartRequested) {
        // One start of the platform, however often a failed start-up is run again.
        _bStartRequested = true;
        std::weak_ptr<bool> alive = _alive;
        sdk.Initialize(
            [this, alive] {
                if (alive.lock()) InitCallback();
            },
            [this, alive](bool isGameShown) {
                if (alive.lock()) OnHideGame(isGameShown);
            });
    }
    return WaitUntilInitialized(this, token);
}

Engine::Task<void> FacebookSDKProvider::WaitUntilInitialized(FacebookSDKProvider* self,
                                                             Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) throw Engine::CancelledError();
    auto initialized = [self] { return self->_bInitialized; };
    co_await Engine::Wait::Until(initialized, token);
}

void FacebookSDKProvider::InitCallback() {
    auto& sdk = SocialSdk::Current();
    // The callback also comes after a failure. Waiting tasks go on polling and are released if a
    // later start succeeds.
    if (!sdk.IsInitialized()) {
        // A failed start: a later start may ask the platform again.
        _bStartRequested = false;
        return;
    }
    sdk.ActivateApp();
    _bInitialized = true;
}

// Sets the scale to exactly 1 on return, whatever it was before.
void FacebookSDKProvider::OnHideGame(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace QuillfenTeamKo7::Integration
