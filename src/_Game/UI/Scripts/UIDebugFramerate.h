#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Ref.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Scripts/SceneSingleton.h"
#include "_Game/UI/Scripts/UIAppButton.h"

namespace Game {

// The frame-rate corner of development builds: the average frame rate over windows of half a second of real time,
// a note line and a button for whatever a developer hooks to it. In other builds it switches its object off.
class UIDebugFramerate : public SceneSingleton<UIDebugFramerate> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIDebugFramerate";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    std::function<void()> OnResolve;

    void SetMemo(const std::string& memo);

    // "FPS: 60.0", "FPS: 05.8": two whole digits at least and one decimal.
    static std::string FormatFps(float fps);

    // Where the real time comes from (seconds since start-up, whatever the game's time scale); tests set a clock.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

protected:
    void OnCreated() override;
    void OnFrameUpdate() override;

private:
    Engine::Ref<Engine::ScreenText> _fpsText;
    Engine::Ref<UIAppButton> _resolveButton;
    Engine::Ref<Engine::ScreenText> _memoText;
    int _frameCount = 0;
    float _prevTime = 0;
    std::function<double()> _clock;
};

}  // namespace Game
