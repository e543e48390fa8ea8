#pragma once

#include <functional>

#include "Engine/Async/Task.h"

namespace Engine {
class SceneObject;
}

namespace QuillfenTeamKo7 {

// The consent screen the consent manager drives: a dialog preset with the current choices that completes with
// the player's answer, and a small banner whose tap the manager hears through OnGdprBannerClick. A component of
// the resource "UI/UI_GDPR" implements it.
class IUIGdpr {
public:
    // The player's answer.
    struct GDPRStatus {
        bool AdConsentGranted = true;
        bool AnalyticsConsentGranted = true;
    };

    // Why the dialog is open: the first-run check, on request, or a tap on the banner.
    enum Prompt : int { FirstRun = 1, OnRequest = 2, BannerTap = 3 };

    virtual ~IUIGdpr() = default;

    virtual Engine::Task<GDPRStatus> ShowDialogAsync(int prompt, bool adConsentGranted,
                                                     bool analyticsConsentGranted) = 0;
    virtual void ShowGdprBanner() = 0;
    virtual void HideGdprBanner() = 0;
    virtual std::function<void()>& OnGdprBannerClick() = 0;
    virtual Engine::SceneObject* gameObject() = 0;
};

}  // namespace QuillfenTeamKo7
