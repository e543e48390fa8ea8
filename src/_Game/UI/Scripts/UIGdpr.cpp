/*
 * Asks for the two consents and hands the answer to whoever awaits ShowDialogAsync. That call
 * fills in the title and switches, makes a fresh _answer, opens the dialog and waits; OnConfirm
 * closes the dialog and completes _answer with what the switches show. The banner is independent
 * of the dialog: its tap only calls the callback that the owner has set.
 */
#include "_Game/UI/Scripts/UIGdpr.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

namespace Game {

void UIGdpr::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_dialogAnimator", _dialogAnimator);
    v.Field("_title", _title);
    v.Field("_adToggle", _adToggle);
    v.Field("_analyticsToggle", _analyticsToggle);
    v.Field("_confirmButton", _confirmButton);
    v.Field("_banner", _banner);
    v.Field("_bannerButton", _bannerButton);
}

void UIGdpr::OnCreated() {
    Engine::Ref<UIGdpr> self(this);
    if (_confirmButton)
        _confirmButton->OnClickWithInterval.Add([self] {
            if (self) self->OnConfirm();
        });
    if (_bannerButton)
        _bannerButton->OnClickWithInterval.Add([self] {
            // The callback is read at tap time, so the owner can set it after OnCreated has run.
            if (self && self->_onGdprBannerClick) self->_onGdprBannerClick();
        });
    // The banner starts hidden, whatever the scene has saved, until ShowGdprBanner is called.
    if (_banner) _banner->SetActive(false);
}

std::string UIGdpr::TitleKeyOf(int prompt) {
    switch (prompt) {
        case FirstRun:
            return "GDPR_TITLE_FIRST_RUN";
        case BannerTap:
            return "GDPR_TITLE_BANNER";
        default:
            return "GDPR_TITLE_ON_REQUEST";
    }
}

Engine::Task<UIGdpr::GDPRStatus> UIGdpr::ShowDialogAsync(int prompt, bool adConsentGranted,
                                                         bool analyticsConsentGranted) {
    if (_title) _title->SetText(QuillfenTeamKo7::LocalizationManager::Instance().Get(TitleKeyOf(prompt)));
    if (_adToggle) _adToggle->Set(adConsentGranted);
    if (_analyticsToggle) _analyticsToggle->Set(analyticsConsentGranted);
    _answer = Engine::CompletionSource<GDPRStatus>();
    // The wait is on a local copy, so a later replacement of the member does not change which
    // answer this call awaits.
    Engine::CompletionSource<GDPRStatus> answer = _answer;
    _bDialogOpen = true;
    if (_dialogAnimator) {
        // A prompt that follows another at once opens over the first one's hide.
        _dialogAnimator->ResetTrigger("Hide");
        _dialogAnimator->SetTrigger("Show");
        // A step of zero time lets the animator take up the trigger now without advancing the
        // animation.
        _dialogAnimator->Update(0);
    }
    co_return co_await answer.GetTask();
}

void UIGdpr::OnConfirm() {
    // Only the first confirm of an open dialog counts; another tap while it hides would otherwise
    // answer twice.
    if (!_bDialogOpen) return;
    _bDialogOpen = false;
    if (_dialogAnimator) _dialogAnimator->SetTrigger("Hide");
    GDPRStatus status;
    status.AdConsentGranted = _adToggle ? _adToggle->IsOn() : true;
    status.AnalyticsConsentGranted = _analyticsToggle ? _analyticsToggle->IsOn() : true;
    // Completing the answer may lead the waiting code to open the next dialog, which replaces
    // _answer; the copy and the flag cleared beforehand keep the two prompts apart.
    Engine::CompletionSource<GDPRStatus> answer = _answer;
    answer.SetResult(status);
}

void UIGdpr::ShowGdprBanner() {
    if (_banner) _banner->SetActive(true);
}

void UIGdpr::HideGdprBanner() {
    if (_banner) _banner->SetActive(false);
}

bool UIGdpr::IsBannerShown() const { return _banner && _banner->ActiveSelf(); }

}  // namespace Game
