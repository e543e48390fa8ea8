/*
 * Works out a button's look from the shared pointer state and runs its click listeners. Pointer
 * events, the frame update and a change of the interactable flag all lead to Refresh, which asks
 * ComputeState for the look and calls OnStateTransition only when it differs from the one last
 * shown, or when forced. The tint itself is faded by the target graphic. Clicks go separately
 * through Click, which checks again that the button can be used.
 */
#include "Engine/UI/ScreenButton.h"

#include <algorithm>

#include "Engine/Fields.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ScreenGraphic.h"
#include "Engine/UI/ScreenPointer.h"

namespace Engine {

void ButtonColors::VisitFields(FieldVisitor& v) {
    v.Field("Normal", Normal);
    v.Field("Highlighted", Highlighted);
    v.Field("Pressed", Pressed);
    v.Field("Selected", Selected);
    v.Field("Disabled", Disabled);
    v.Field("ColorMultiplier", ColorMultiplier);
    v.Field("FadeDuration", FadeDuration);
}

void ScreenButton::VisitFields(FieldVisitor& v) {
    v.Field("_bInteractable", _bInteractable);
    v.Field("_transition", _transition);
    v.Field("_colors", _colors);
    v.Field("_targetGraphic", _targetGraphic);
}

std::string_view ButtonStateName(ButtonState state) {
    switch (state) {
        case ButtonState::Normal:
            return "Normal";
        case ButtonState::Highlighted:
            return "Highlighted";
        case ButtonState::Pressed:
            return "Pressed";
        case ButtonState::Selected:
            return "Selected";
        case ButtonState::Disabled:
            return "Disabled";
    }
    return "Unknown";
}

std::string_view ButtonTransitionName(ButtonTransition transition) {
    switch (transition) {
        case ButtonTransition::None:
            return "None";
        case ButtonTransition::ColorTint:
            return "ColorTint";
        case ButtonTransition::SpriteSwap:
            return "SpriteSwap";
        case ButtonTransition::Animation:
            return "Animation";
    }
    return "Unknown";
}

Color ButtonColors::Of(ButtonState state) const {
    switch (state) {
        case ButtonState::Normal:
            return Normal;
        case ButtonState::Highlighted:
            return Highlighted;
        case ButtonState::Pressed:
            return Pressed;
        case ButtonState::Selected:
            return Selected;
        case ButtonState::Disabled:
            return Disabled;
    }
    return Color::Black();
}

void ScreenButton::OnCreated() {
    // A graphic that was already assigned wins over the one on this object.
    if (!_targetGraphic) _targetGraphic = GetComponent<ScreenGraphic>();
}

void ScreenButton::OnEnabled() { Refresh(true, true); }

void ScreenButton::OnStarted() { Refresh(true, true); }

void ScreenButton::OnDisabled() {
    // With no state counted as shown, the next Refresh runs its transition even if it finds Normal
    // again.
    _state = ButtonState::Normal;
    _bStateShown = false;
    OnStateTransition(ButtonState::Normal, true);
}

void ScreenButton::OnFrameUpdate() {
    // Whichever button updates first moves the pointer on for the whole frame; later calls in that
    // frame return at once. It comes before Refresh so that the state is worked out from this
    // frame's pointer.
    ScreenPointer::Dispatch();
    Refresh(false);
}

void ScreenButton::SetInteractable(bool value) {
    _bInteractable = value;
    // A button that is off is left alone here; OnEnabled works out its state when it comes back.
    if (IsActiveAndEnabled()) Refresh(false);
}

bool ScreenButton::IsInteractable() const { return _bInteractable && CanvasGroup::EffectOn(Object()).Interactable; }

ButtonState ScreenButton::ComputeState() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    const SceneObject& self = Object();
    // The order decides between states that hold together. A press also selects the button, so
    // dragging off while still holding shows Selected, and dragging back shows Pressed again.
    if (ScreenPointer::IsPressing(self) && ScreenPointer::IsHovering(self)) return ButtonState::Pressed;
    if (ScreenPointer::Selected().Get() == &self) return ButtonState::Selected;
    if (ScreenPointer::IsHovering(self)) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

void ScreenButton::Refresh(bool instant, bool force) {
    ButtonState next = ComputeState();
    if (!force && _bStateShown && next == _state) return;
    _state = next;
    _bStateShown = true;
    OnStateTransition(next, instant);
}

void ScreenButton::OnStateTransition(ButtonState state, bool instant) {
    // The other transitions show nothing here; an override can act on them.
    if (_transition != ButtonTransition::ColorTint) return;
    ScreenGraphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    Color c = _colors.Of(state);
    float k = _colors.ColorMultiplier;
    // The multiplier scales alpha too: the default Disabled colour with a multiplier of 2 asks for
    // 1.56 grey at alpha 1. The fade runs in unscaled time, so it goes on while game time stands
    // still.
    graphic->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, instant ? 0.0f : _colors.FadeDuration, true, true);
}

int ScreenButton::AddClickListener(Listener listener) {
    // Ids only count up, so an id kept after its listener was removed does not match a later one.
    int id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void ScreenButton::RemoveClickListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.Id == id; });
}

void ScreenButton::SetClickListener(Listener listener) {
    _listeners.clear();
    AddClickListener(std::move(listener));
}

void ScreenButton::RemoveAllClickListeners() { _listeners.clear(); }

void ScreenButton::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A listener may add or replace listeners; this click goes to the ones there when it began.
    auto listeners = _listeners;
    // The loop reads only the copy, so a listener removed by an earlier one still gets this click.
    // Empty functions are skipped because calling one would throw.
    for (auto& e : listeners)
        if (e.Call) e.Call();
}

}  // namespace Engine
