#pragma once

#include <string_view>
#include <vector>

#include "Engine/Event.h"
#include "Engine/Ref.h"
#include "Engine/UI/ScreenButton.h"
#include "Engine/UI/ScreenGraphic.h"

namespace Game {

// The game's button: one click per interval of game time (a finger that drums on it does not answer a dialog
// twice), the selection haptic on each accepted click, and a pressed tint laid over every graphic of the button
// (its plate, its label and its icon) rather than only the plate.
class UIAppButton : public Engine::ScreenButton {
public:
    std::string_view TypeName() const override { return "Game.UIAppButton"; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    // Raised for each click the interval lets through. Dialogs add their handlers or assign one.
    Engine::Event<> OnClickWithInterval;

    bool HapticEnabled() const { return _bHapticEnabled; }
    void SetHapticEnabled(bool enabled) { _bHapticEnabled = enabled; }
    float InputInterval() const { return _inputInterval; }
    void SetInputInterval(float seconds) { _inputInterval = seconds; }

protected:
    void OnStarted() override;
    void OnStateTransition(Engine::ButtonState state, bool instant) override;

private:
    void OnButtonClick();
    void ColorTween(Engine::Color targetColor, bool instant);
    const std::vector<Engine::Ref<Engine::ScreenGraphic>>& Graphics();

    float _inputInterval = 0.2f;
    std::vector<Engine::Ref<Engine::ScreenGraphic>> _graphics;
    bool _bGraphicsCached = false;
    double _nextInputTime = 0;
    bool _bHapticEnabled = true;
};

}  // namespace Game
