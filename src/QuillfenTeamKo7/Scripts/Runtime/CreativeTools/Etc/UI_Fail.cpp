#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Fail.h"

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Input.h"

namespace QuillfenTeamKo7 {

// The card's animations drive its blur.
void UI_Fail::RegisterAnimatedProperties() {
    Engine::AnimatedProperty::Register<UI_Fail>(
        "QuillfenTeamKo7.UI_Fail", "BlurScale", [](UI_Fail& c) { return c.BlurScale; },
        [](UI_Fail& c, float v) { c.BlurScale = v; });
}

void UI_Fail::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
    v.Field("_blurMaterial", _blurMaterial);
    v.Field("_animator", _animator);
    v.Field("BlurScale", BlurScale);
}

// Only the canvas is hidden here: the blur keeps whatever the scene gave it.
void UI_Fail::OnStarted() {
    if (_canvas) _canvas->SetActive(false);
}

void UI_Fail::OnFrameUpdate() {
    PushBlurScale();
    if (Engine::Input::KeyHeld(Engine::KeyCode::F)) Show();
    if (Engine::Input::KeyHeld(Engine::KeyCode::Escape)) Hide();
}

// The canvas hidden at the start has to come back for the card to be seen at all.
void UI_Fail::Show() {
    if (_canvas) _canvas->SetActive(true);
    SetTrigger(AnimatorShow());
}

void UI_Fail::Hide() { SetTrigger(AnimatorHide()); }

}  // namespace QuillfenTeamKo7
