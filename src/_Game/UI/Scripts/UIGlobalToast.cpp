/*
 * Shows one message at a time and hides it after its duration. Show sets the text, fires the
 * trigger for the chosen edge and starts a delayed call to Hide, which sends the animator back to
 * idle. The pending call is kept in _tween so that the next Show can cancel it.
 */
#include "_Game/UI/Scripts/UIGlobalToast.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"

namespace Game {

int UIGlobalToast::AnimatorHash::Idle() {
    // The name is turned into an id once, on the first call, and reused afterwards.
    static const int id = Engine::StateAnimator::NameToId("Idle");
    return id;
}
int UIGlobalToast::AnimatorHash::ShowHeader() {
    static const int id = Engine::StateAnimator::NameToId("ShowHeader");
    return id;
}
int UIGlobalToast::AnimatorHash::ShowFooter() {
    static const int id = Engine::StateAnimator::NameToId("ShowFooter");
    return id;
}

void UIGlobalToast::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_toastAnimator", _toastAnimator);
    v.Field("_toastText", _toastText);
}

void UIGlobalToast::Show(const std::string& text, Position position, float duration) {
    // Without this, a 2-second toast followed by another a second later would hide the second one
    // after only one second.
    if (_tween.IsActive()) _tween.Kill(false);
    if (_toastText) _toastText->SetText(text);
    if (_toastAnimator) {
        if (position == Position::Footer) {
            _toastAnimator->SetTrigger(AnimatorHash::ShowFooter());
        } else if (position == Position::Header) {
            _toastAnimator->SetTrigger(AnimatorHash::ShowHeader());
        }
    }
    Engine::Ref<UIGlobalToast> self(this);
    _tween = Engine::Tween::DelayedCall(
                 duration,
                 [self] {
                     if (self) self->Hide();
                 },
                 true)
                 .TieTo(Object().Self());
}

void UIGlobalToast::Hide() {
    if (_toastAnimator) _toastAnimator->SetTrigger(AnimatorHash::Idle());
}

}  // namespace Game
