#pragma once

#include <memory>

#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/IUIGdpr.h"

namespace QuillfenTeamKo7 {

// The player's choices on personal data for ads and for analytics, kept in the stored settings ("GDPR_IsCompleted",
// "GDPR_AdConsentGranted", "GDPR_AnalyticsConsentGranted", each 1 for true). With nothing stored the dialog
// counts as not answered and both consents as granted. Setting one writes the stored settings at once.
//
// The manager asks through the consent screen "UI/UI_GDPR" (created on first need, kept across scenes) and hands
// the ad consent to the ad provider. Prompts never overlap: one asked for while another is open waits for it,
// and then opens preset with the choices the first one stored.
class GDPRProvider {
public:
    static constexpr const char* KeyOfIsCompleted = "GDPR_IsCompleted";
    static constexpr const char* KeyOfAdConsentGranted = "GDPR_AdConsentGranted";
    static constexpr const char* KeyOfAnalyticsConsentGranted = "GDPR_AnalyticsConsentGranted";
    static constexpr const char* ScreenResource = "UI/UI_GDPR";

    GDPRProvider();
    GDPRProvider(const GDPRProvider&) = delete;
    GDPRProvider& operator=(const GDPRProvider&) = delete;

    static bool IsCompleted();
    static void SetIsCompleted(bool value);
    static bool AdConsentGranted();
    static void SetAdConsentGranted(bool value);
    static bool AnalyticsConsentGranted();
    static void SetAnalyticsConsentGranted(bool value);

    // The mediation has started and says the consent dialog applies to this player.
    bool IsGDPRTarget() const;
    // The first-run check: asks (prompt 1) when the player is a target and has not answered or refused a consent.
    Engine::Task<void> InitializeAsync();
    // Opens the dialog on request (prompt 2); fire-and-forget.
    void ShowDynamic();
    void ShowGdprBannerIfNeed();
    void HideGdprBanner();

    bool IsBannerShowing() const { return _bBannerShowing; }
    // The screen, once created (null before).
    IUIGdpr* Screen() const;

private:
    static Engine::Task<void> ShowAsync(std::weak_ptr<GDPRProvider*> alive, int prompt);
    static Engine::Task<void> Ask(GDPRProvider* self, int prompt);
    void CreateUiIfNeed();
    void SetConsent();

    IUIGdpr* _uiGdpr = nullptr;
    Engine::Ref<Engine::SceneComponent> _uiComponent;
    bool _bBannerShowing = false;
    // The prompt asked for last: the next one waits for it to finish.
    Engine::CompletionSource<> _lastPrompt;
    std::shared_ptr<GDPRProvider*> _alive;
};

}  // namespace QuillfenTeamKo7
