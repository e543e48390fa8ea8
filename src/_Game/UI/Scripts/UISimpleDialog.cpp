/*
 * Opens and closes a dialog by setting triggers on its animator, while a flag of its own tracks
 * whether it counts as shown. Both opening calls go through Open, which also takes a new sorting
 * order from the screen camera's controller. The canvas gets its camera and distance once, in
 * OnStarted, and the back key is polled per frame.
 */
#include "_Game/UI/Scripts/UISimpleDialog.h"

#include "Engine/Input.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/UICameraController.h"

namespace Game {

int UISimpleDialog::ShowHash() {
    // Looked up on the first call and kept for the rest of the run.
    static const int id = Engine::StateAnimator::NameToId("Show");
    return id;
}
int UISimpleDialog::ShowImmediatelyHash() {
    static const int id = Engine::StateAnimator::NameToId("ShowImmediately");
    return id;
}
int UISimpleDialog::HideHash() {
    static const int id = Engine::StateAnimator::NameToId("Hide");
    return id;
}
int UISimpleDialog::HideImmediatelyHash() {
    static const int id = Engine::StateAnimator::NameToId("HideImmediately");
    return id;
}

Engine::StateAnimator* UISimpleDialog::Animator() {
    // Looked up on first use, and again on later calls for as long as none is found.
    if (!_animator) _animator = GetComponent<Engine::StateAnimator>();
    return _animator.Get();
}

Engine::Canvas* UISimpleDialog::DialogCanvas() {
    if (!_canvas) _canvas = GetComponentInChildren<Engine::Canvas>(true);
    return _canvas.Get();
}

int UISimpleDialog::SortingOrder() {
    Engine::Canvas* canvas = DialogCanvas();
    return canvas ? canvas->SortingOrder() : 0;
}

void UISimpleDialog::Open(int trigger) {
    if (Engine::Canvas* canvas = DialogCanvas()) {
        if (auto screen = UICameraController::Instance()) canvas->SetSortingOrder(screen->MaxOrderInLayer());
    }
    _bShow = true;
    if (Engine::StateAnimator* animator = Animator()) {
        animator->SetTrigger(trigger);
        // The first frame of the dialog already shows its opening pose.
        animator->Update(0);
    }
}

void UISimpleDialog::Show() { Open(ShowHash()); }

void UISimpleDialog::ShowImmediately() { Open(ShowImmediatelyHash()); }

void UISimpleDialog::Hide() {
    // Falls at once, before the closing animation has played, so the back key does nothing during
    // it.
    _bShow = false;
    if (Engine::StateAnimator* animator = Animator()) animator->SetTrigger(HideHash());
}

void UISimpleDialog::HideImmediately() {
    _bShow = false;
    if (Engine::StateAnimator* animator = Animator()) animator->SetTrigger(HideImmediatelyHash());
}

void UISimpleDialog::OnStarted() {
    Engine::Canvas* canvas = DialogCanvas();
    if (!canvas) return;
    if (auto screen = UICameraController::Instance()) canvas->SetWorldCamera(screen->Camera());
    canvas->SetPlaneDistance(15);
}

void UISimpleDialog::OnFrameUpdate() {
    // Calling an empty std::function throws, hence the last test.
    if (_bShow && Engine::Input::KeyWentDown(Engine::KeyCode::Escape) && OnBackClicked) OnBackClicked();
}

}  // namespace Game
