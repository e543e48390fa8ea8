#pragma once

#include <functional>

namespace Services::Social {

// The social platform: an initialised flag, a start that calls back once it is done, a hide callback for the
// times the platform covers the game (it receives whether the game is shown), and app activation. Main thread
// only; callbacks arrive on a later frame.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() = 0;
    virtual void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Services::Social
