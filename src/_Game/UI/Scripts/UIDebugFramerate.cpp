/*
 * Shows an average frame rate in development builds and passes a button's clicks on to a callback.
 * OnCreated either switches the object off or wires the button; OnFrameUpdate then counts frames
 * against the set clock, or real time without one.
 */
#include "_Game/UI/Scripts/UIDebugFramerate.h"

#include <cstdio>

#include "Engine/Application.h"
#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"

namespace Game {

void UIDebugFramerate::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_fpsText", _fpsText);
    v.Field("_resolveButton", _resolveButton);
    v.Field("_memoText", _memoText);
}

void UIDebugFramerate::OnCreated() {
    if (!Engine::Application::IsDevelopmentBuild()) {
        Object().SetActive(false);
        return;
    }
    if (_resolveButton)
        _resolveButton->OnClickWithInterval.Assign([this] {
            // Looked up at click time, so OnResolve may be set or replaced after OnCreated.
            if (OnResolve) OnResolve();
        });
}

void UIDebugFramerate::SetMemo(const std::string& memo) {
    if (_memoText) _memoText->SetText(memo);
}

std::string UIDebugFramerate::FormatFps(float fps) {
    char text[32];
    // The width of 4 counts the point and the decimal: 5.84 gives 05.8, and 144 widens to 144.0.
    std::snprintf(text, sizeof text, "FPS: %04.1f", static_cast<double>(fps));
    return text;
}

// Counts frames and, once half a second of real time has gone by, shows their average over that window. The
// first window runs from start-up.
void UIDebugFramerate::OnFrameUpdate() {
    const auto now = [this] { return _clock ? _clock() : Engine::Time::RealTimeSinceStart(); };
    _frameCount += 1;
    const float elapsed = static_cast<float>(now()) - _prevTime;
    if (elapsed < 0.5f) return;
    // Divided by the time really elapsed: 31 frames in 0.52 seconds give 59.6.
    const float fps = static_cast<float>(_frameCount) / elapsed;
    _frameCount = 0;
    _prevTime = static_cast<float>(now());
    if (_fpsText) _fpsText->SetText(FormatFps(fps));
}

}  // namespace Game
