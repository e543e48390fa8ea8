/*
 * Opens the result dialog, notes when the player moves on and plays the star effect after a delay.
 * Show resets _result, and a click on the next button only sets it to Close; hiding the dialog is
 * left to a call to Hide.
 */
#include "_Game/UI/Scripts/UIResult.h"

#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/SceneObject.h"

namespace Game {

void UIResult::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_dialog", _dialog);
    v.Field("_nextButton", _nextButton);
    v.Field("_starParticle", _starParticle);
}

void UIResult::OnCreated() {
    if (!_dialog) _dialog = GetComponent<UISimpleDialog>();
    if (!_nextButton) return;
    Engine::Ref<UIResult> self(this);
    _nextButton->OnClickWithInterval.Add([self] {
        if (self) self->_result = ResultType::Close;
    });
}

void UIResult::Show() {
    _result = ResultType::Show;
    if (_dialog) _dialog->Show();
    PlayStar(DestroyToken()).Forget();
}

void UIResult::Hide() {
    if (_dialog) _dialog->Hide();
}

Engine::Task<void> UIResult::PlayStar(Engine::CancellationToken token) {
    co_await Engine::Wait::Delay(0.5, token);
    // Read after the delay, once the dialog has been shown; at order 10 the effects get 11 and
    // draw over it.
    const int order = _dialog ? _dialog->SortingOrder() : 0;
    for (const auto& effect : Object().GetComponentsInChildren<Engine::ParticleEffect>(true))
        if (effect) effect->SetSortingOrder(order + 1);
    if (_starParticle) _starParticle->Play();
}

}  // namespace Game
