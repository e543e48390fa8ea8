/*
 * Lets through one click per interval and tints the button's graphics when its state changes.
 * OnStarted hooks OnButtonClick to the base button's click; an accepted click moves the next
 * allowed time on, plays the haptic if enabled and raises OnClickWithInterval. Apart from that,
 * OnStateTransition picks the state's colour and hands it to ColorTween, which fades the graphics
 * that Graphics collects once and keeps.
 */
#include "_Game/UI/Scripts/UIAppButton.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "Engine/Text/CompositeFormat.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"

namespace Game {

void UIAppButton::VisitFields(Engine::FieldVisitor& v) {
    ScreenButton::VisitFields(v);
    v.Field("_inputInterval", _inputInterval);
}

void UIAppButton::OnStarted() {
    ScreenButton::OnStarted();
    AddClickListener([this] { OnButtonClick(); });
}

void UIAppButton::OnButtonClick() {
    // Game time stands still at a time scale of 0, so a paused game lets only the first click through.
    const double now = Engine::Time::GameTime();
    // With an interval of 0.2, a click at 10.0 blocks until about 10.2: one at 10.1 is dropped
    // without extending the wait, one at 10.3 passes.
    if (now < _nextInputTime) return;
    _nextInputTime = now + _inputInterval;
    if (_bHapticEnabled) QuillfenTeamKo7::VibrationManager::Haptic(QuillfenTeamKo7::HapticType::Selection);
    OnClickWithInterval.Invoke();
}

void UIAppButton::OnStateTransition(Engine::ButtonState state, bool instant) {
    Engine::Color color = Engine::Color::Black();
    switch (state) {
        case Engine::ButtonState::Normal:
        case Engine::ButtonState::Highlighted:
        case Engine::ButtonState::Pressed:
        case Engine::ButtonState::Selected:
        case Engine::ButtonState::Disabled:
            color = Colors().Of(state);
            break;
    }
    if (!Object().ActiveInHierarchy()) return;
    switch (Transition()) {
        case Engine::ButtonTransition::None:
            return;
        case Engine::ButtonTransition::ColorTint: {
            // The multiplier scales alpha along with the colour, so at 0.5 an opaque tint becomes
            // half transparent.
            const float k = Colors().ColorMultiplier;
            ColorTween({color.r * k, color.g * k, color.b * k, color.a * k}, instant);
            return;
        }
        default:
            QuillfenTeamKo7::Logging::Warning(Engine::CompositeFormat::Format(
                "Not implemented transition: {0}", Engine::ButtonTransitionName(Transition())));
            return;
    }
}

void UIAppButton::ColorTween(Engine::Color targetColor, bool instant) {
    if (!TargetGraphic()) return;
    const float duration = instant ? 0.0f : Colors().FadeDuration;
    for (const auto& graphic : Graphics())
        if (graphic) graphic->CrossFadeColor(targetColor, duration, true, true);
}

const std::vector<Engine::Ref<Engine::ScreenGraphic>>& UIAppButton::Graphics() {
    // The flag marks the search as done, so an empty result is not searched for again; graphics
    // added later do not join the list.
    if (_bGraphicsCached) return _graphics;
    _bGraphicsCached = true;
    Engine::Ref<Engine::SceneObject> root = Object().Self();
    // A target on another object moves the search up to that object's parent, so that the target's
    // siblings are tinted too.
    if (const auto& target = TargetGraphic(); target && &target->Object() != &Object()) {
        Engine::Ref<Engine::SceneObject> parent = target->Object().Parent();
        root = parent ? parent : target->Object().Self();
    }
    _graphics = root->GetComponentsInChildren<Engine::ScreenGraphic>(false);
    return _graphics;
}

}  // namespace Game
