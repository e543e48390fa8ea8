/*
 * Runs the end card from the keyboard: each frame first passes the current blur to the material,
 * then reads the keys. Show and Hide only set animator triggers and the canvas state; the blur
 * itself comes back through the animated property "BlurScale".
 */
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_EndCard.h"

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Application.h"
#include "Engine/Input.h"

namespace QuillfenTeamKo7 {

// The card's animations drive its blur.
void UI_EndCard::RegisterAnimatedProperties() {
    Engine::AnimatedProperty::Register<UI_EndCard>(
        "QuillfenTeamKo7.UI_EndCard", "BlurScale", [](UI_EndCard& c) { return c.BlurScale; },
        [](UI_EndCard& c, float v) { c.BlurScale = v; });
}

void UI_EndCard::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
    v.Field("_appNameText", _appNameText);
    v.Field("_blurMaterial", _blurMaterial);
    v.Field("_animator", _animator);
    v.Field("BlurScale", BlurScale);
}

void UI_EndCard::OnStarted() {
    if (_canvas) _canvas->SetActive(false);
    // Replaces any value VisitFields brought in, so the card starts without blur.
    BlurScale = 0;
}

void UI_EndCard::OnFrameUpdate() {
    PushBlurScale();
    if (Engine::Input::KeyHeld(Engine::KeyCode::Space)) Show();
    // Not an else: with both keys held, Show and then Hide run in the same frame.
    if (Engine::Input::KeyHeld(Engine::KeyCode::Escape)) Hide();
}

void UI_EndCard::Show() {
    if (_appNameText) _appNameText->SetText(Engine::Application::ProductName());
    if (_canvas) _canvas->SetActive(true);
    SetTrigger(AnimatorShow());
}

void UI_EndCard::Hide() { SetTrigger(AnimatorHide()); }

}  // namespace QuillfenTeamKo7
