#pragma once

#include "Services/Shared/ServiceRecorder.h"
#include "Services/Social/ISocialSdk.h"

namespace Services::Social {

// A scriptable social platform for tests: records every call, answers `bInitialized`, and calls back only when
// the test says so (FinishInitialize, HideGame).
class RecordingSocialSdk : public ISocialSdk {
public:
    bool bInitialized = false;

    bool IsInitialized() override { return bInitialized; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) override {
        _recorder.Record("Initialize");
        _onInitialized = std::move(onInitialized);
        _onHideGame = std::move(onHideGame);
    }
    void ActivateApp() override { _recorder.Record("ActivateApp"); }

    // The platform finishes its start: sets the flag as told and runs the initialisation callback.
    void FinishInitialize(bool success = true) {
        bInitialized = success;
        if (_onInitialized) _onInitialized();
    }
    void HideGame(bool isGameShown) {
        if (_onHideGame) _onHideGame(isGameShown);
    }

    ServiceRecorder& Recorder() { return _recorder; }

private:
    ServiceRecorder _recorder;
    std::function<void()> _onInitialized;
    std::function<void(bool)> _onHideGame;
};

}  // namespace Services::Social
