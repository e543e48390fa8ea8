/*
 * Asks the player for ad and analytics consent, stores the answer and passes the ad choice to the
 * ad provider. InitializeAsync, ShowDynamic and a tap on the banner all lead to ShowAsync, which
 * lines prompts up one behind another and lets Ask run the dialog. The choices live in the stored
 * settings and are read anew at each use, so the object itself keeps just the screen, the banner
 * state and the tail of the prompt queue.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/GDPRProvider.h"

#include <stdexcept>

#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Assets/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "Services/AdMediation/AdMediationSdk.h"

namespace QuillfenTeamKo7 {
namespace {

// Exactly 1 counts as true; a stored 0 or 2 reads as false.
bool Read(const char* key, int defaultValue) { return Engine::StoredSettings::GetInt(key, defaultValue) == 1; }

void Write(const char* key, bool value) {
    Engine::StoredSettings::SetInt(key, value ? 1 : 0);
    Engine::StoredSettings::Save();
}

}  // namespace

// The queue's tail starts out finished, so the first prompt finds nothing to wait for.
GDPRProvider::GDPRProvider() : _alive(std::make_shared<GDPRProvider*>(this)) { _lastPrompt.SetResult(); }

bool GDPRProvider::IsCompleted() { return Read(KeyOfIsCompleted, 0); }
void GDPRProvider::SetIsCompleted(bool value) { Write(KeyOfIsCompleted, value); }
bool GDPRProvider::AdConsentGranted() { return Read(KeyOfAdConsentGranted, 1); }
void GDPRProvider::SetAdConsentGranted(bool value) { Write(KeyOfAdConsentGranted, value); }
bool GDPRProvider::AnalyticsConsentGranted() { return Read(KeyOfAnalyticsConsentGranted, 1); }
void GDPRProvider::SetAnalyticsConsentGranted(bool value) { Write(KeyOfAnalyticsConsentGranted, value); }

bool GDPRProvider::IsGDPRTarget() const {
    auto& sdk = Services::AdMediation::AdMediationSdk::Current();
    // The configuration is read only once the mediation reports itself initialized; before that
    // the player counts as no target.
    return sdk.IsInitialized() &&
           sdk.Configuration().ConsentDialog == Services::AdMediation::ConsentDialogState::Applies;
}

Engine::Task<void> GDPRProvider::InitializeAsync() {
    if (!IsGDPRTarget()) co_return;
    // A refusal does not settle the matter: completed=1, ad=0, analytics=1 fails this test, so the
    // dialog opens again at the next first-run check.
    if (IsCompleted() && AdConsentGranted() && AnalyticsConsentGranted()) {
        SetConsent();
        co_return;
    }
    co_await ShowAsync(_alive, IUIGdpr::FirstRun);
    SetConsent();
}

void GDPRProvider::ShowDynamic() { ShowAsync(_alive, IUIGdpr::OnRequest).Forget(); }

Engine::Task<void> GDPRProvider::ShowAsync(std::weak_ptr<GDPRProvider*> alive, int prompt) {
    auto self = alive.lock();
    if (!self) co_return;
    GDPRProvider* manager = *self;
    // Join the queue: wait for the prompt before this one, and make the next one wait for this one.
    Engine::CompletionSource<> before = manager->_lastPrompt;
    Engine::CompletionSource<> mine;
    // The tail is replaced before the first wait. With prompts A, B and C asked for in a row, B
    // waits for A and C waits for B, not both for A.
    manager->_lastPrompt = mine;
    // Let go before waiting: a lock held across the wait would keep the pointer alive, and the
    // second lock() below could not tell that the manager is gone.
    self.reset();
    try {
        if (!before.IsDone()) co_await before.GetTask();
        auto still = alive.lock();
        if (!still) {
            mine.SetResult();
            co_return;
        }
        co_await Ask(*still, prompt);
    } catch (...) {
        // A prompt that fails must still finish its place in the queue, or each later prompt would
        // wait forever.
        mine.SetResult();
        throw;
    }
    mine.SetResult();
}

Engine::Task<void> GDPRProvider::Ask(GDPRProvider* self, int prompt) {
    std::weak_ptr<GDPRProvider*> alive = self->_alive;
    // Throws if the screen cannot be made, which happens before any stored choice is changed.
    self->CreateUiIfNeed();
    // Read before HideGdprBanner, which clears the flag.
    const bool bBannerWasShowing = self->_bBannerShowing;
    self->HideGdprBanner();
    IUIGdpr::GDPRStatus answer =
        co_await self->_uiGdpr->ShowDialogAsync(prompt, AdConsentGranted(), AnalyticsConsentGranted());
    SetIsCompleted(true);
    SetAdConsentGranted(answer.AdConsentGranted);
    SetAnalyticsConsentGranted(answer.AnalyticsConsentGranted);
    auto still = alive.lock();
    if (!still) co_return;
    self->SetConsent();
    // The banner returns only if it was up before and the new answer still refuses something.
    if (bBannerWasShowing) self->ShowGdprBannerIfNeed();
}

IUIGdpr* GDPRProvider::Screen() const { return _uiComponent ? _uiGdpr : nullptr; }

void GDPRProvider::CreateUiIfNeed() {
    // Both must be present: the raw pointer is used only while the reference beside it still holds
    // the component.
    if (_uiComponent && _uiGdpr) return;
    _uiGdpr = nullptr;
    auto prefab = Engine::Resources::Load<Engine::PrefabAsset>(ScreenResource);
    if (!prefab) throw std::runtime_error("The consent screen \"UI/UI_GDPR\" is missing");
    Engine::Ref<Engine::SceneObject> object = prefab->Instantiate();
    for (const auto& component : object->Components())
        if (auto* screen = dynamic_cast<IUIGdpr*>(component.get())) {
            _uiGdpr = screen;
            _uiComponent = Engine::Ref<Engine::SceneComponent>(component.get());
            break;
        }
    if (!_uiGdpr) {
        // Removes the instance just created, so a failed attempt leaves no useless object in the
        // scene.
        object->Destroy();
        throw std::runtime_error("The consent screen \"UI/UI_GDPR\" has no consent component");
    }
    Engine::SceneManager::KeepAcrossLoads(*object);
    std::weak_ptr<GDPRProvider*> alive = _alive;
    _uiGdpr->OnGdprBannerClick() = [alive] {
        if (alive.lock()) ShowAsync(alive, IUIGdpr::BannerTap).Forget();
    };
}

void GDPRProvider::ShowGdprBannerIfNeed() {
    // One refusal is enough for the banner: ad=1 with analytics=0 shows it, 1 and 1 does not.
    if (AdConsentGranted() && AnalyticsConsentGranted()) return;
    CreateUiIfNeed();
    _uiGdpr->ShowGdprBanner();
    _bBannerShowing = true;
}

void GDPRProvider::HideGdprBanner() {
    // Goes through Screen(), so hiding never creates the screen just to hide its banner.
    if (Screen()) _uiGdpr->HideGdprBanner();
    _bBannerShowing = false;
}

// Reads the stored value, so a new answer has to be written before this is called.
void GDPRProvider::SetConsent() { Integration::SDKProvider::Instance().Max().SetHasUserConsent(AdConsentGranted()); }

}  // namespace QuillfenTeamKo7
