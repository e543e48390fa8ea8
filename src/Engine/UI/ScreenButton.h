#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/PointerReceiver.h"

namespace Engine {

class ScreenGraphic;

// The look a button is in.
enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };
std::string_view ButtonStateName(ButtonState state);

// How a button shows its state.
enum class ButtonTransition { None, ColorTint, SpriteSwap, Animation };
std::string_view ButtonTransitionName(ButtonTransition transition);

// The tint of each state, a multiplier on all of them and how long a change fades.
struct ButtonColors {
    Color Normal = Color::White();
    Color Highlighted{0.96f, 0.96f, 0.96f, 1};
    Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Color Selected{0.96f, 0.96f, 0.96f, 1};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;

    Color Of(ButtonState state) const;
    void VisitFields(FieldVisitor& visitor);
};

// A tappable screen element. It is clicked by a press and a release over it (see ScreenPointer); its state follows
// the pointer and whether it is interactable (itself and every canvas group above), and each change of state goes
// through OnStateTransition, which by default tints the target graphic.
class ScreenButton : public SceneComponent, public PointerReceiver {
public:
    using Listener = std::function<void()>;

    std::string_view TypeName() const override { return "Engine.ScreenButton"; }
    void VisitFields(FieldVisitor& visitor) override;

    bool Interactable() const { return _bInteractable; }
    void SetInteractable(bool value);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;

    ButtonTransition Transition() const { return _transition; }
    void SetTransition(ButtonTransition transition) { _transition = transition; }
    const ButtonColors& Colors() const { return _colors; }
    void SetColors(const ButtonColors& colors) { _colors = colors; }
    const Ref<ScreenGraphic>& TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Ref<ScreenGraphic> graphic) { _targetGraphic = std::move(graphic); }

    ButtonState CurrentState() const { return _state; }

    // Click listeners run in the order they were added. Adding keeps the others; assigning replaces them all.
    int AddClickListener(Listener listener);
    void RemoveClickListener(int id);
    void SetClickListener(Listener listener);
    void RemoveAllClickListeners();
    size_t ClickListenerCount() const { return _listeners.size(); }
    // Runs the click as a tap would (only while interactable).
    void Click();

    // PointerReceiver
    bool AcceptsPointer() const override { return IsActiveAndEnabled() && IsInteractable(); }
    bool IsSelectable() const override { return true; }
    void OnPointerClick() override { Click(); }
    void OnPointerDown() override { Refresh(false); }
    void OnPointerUp() override { Refresh(false); }
    void OnPointerEnter() override { Refresh(false); }
    void OnPointerExit() override { Refresh(false); }
    void OnSelected() override { Refresh(false); }
    void OnDeselected() override { Refresh(false); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnFrameUpdate() override;

    // Each change of state, `instant` when the button has just appeared: tints the target graphic by default.
    virtual void OnStateTransition(ButtonState state, bool instant);
    // Where the state comes from: pointer, selection and interactable flags.
    ButtonState ComputeState() const;
    // Re-evaluates the state and runs the transition hook when it changed (or always, when forced).
    void Refresh(bool instant, bool force = false);

private:
    struct Entry {
        int Id;
        Listener Call;
    };

    bool _bInteractable = true;
    ButtonTransition _transition = ButtonTransition::ColorTint;
    ButtonColors _colors;
    Ref<ScreenGraphic> _targetGraphic;
    ButtonState _state = ButtonState::Normal;
    bool _bStateShown = false;
    std::vector<Entry> _listeners;
    int _nextListenerId = 1;
};

}  // namespace Engine
