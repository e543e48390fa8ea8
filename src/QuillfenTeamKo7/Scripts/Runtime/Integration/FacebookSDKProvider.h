#pragma once

#include <memory>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"

namespace QuillfenTeamKo7::Integration {

// The social-platform provider: starts the platform, reports the app's activation, and stops the game's clock
// while the platform covers the game.
class FacebookSDKProvider {
public:
    bool IsInitialized() const { return _bInitialized; }

    // Completes once the platform reports itself initialised; only `token` ends the wait early.
    Engine::Task<void> InitializeSDK(Engine::CancellationToken token);
    // The platform's callbacks.
    void InitCallback();
    void OnHideGame(bool isGameShown);

private:
    static Engine::Task<void> WaitUntilInitialized(FacebookSDKProvider* self, Engine::CancellationToken token);

    bool _bInitialized = false;
    bool _bStartRequested = false;
    // The platform keeps its callbacks for the life of the process; they must not reach a provider that is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuillfenTeamKo7::Integration
