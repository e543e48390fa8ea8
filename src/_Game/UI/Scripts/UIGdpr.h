#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/ScreenText.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/IUIGdpr.h"
#include "_Game/UI/Scripts/UIAppButton.h"
#include "_Game/UI/Scripts/UIToggle.h"

namespace Game {

// The consent screen "UI/UI_GDPR": a dialog with the two consent switches (ads, analytics) preset to the stored
// choices, the prompt's own title and a confirm button that answers with what the switches show; and a strip at
// the bottom of the screen, shown while a consent is refused, whose tap opens the dialog again.
class UIGdpr : public Engine::SceneComponent, public QuillfenTeamKo7::IUIGdpr {
public:
    static constexpr std::string_view FullTypeName = "Game.UIGdpr";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    Engine::Task<GDPRStatus> ShowDialogAsync(int prompt, bool adConsentGranted, bool analyticsConsentGranted) override;
    void ShowGdprBanner() override;
    void HideGdprBanner() override;
    std::function<void()>& OnGdprBannerClick() override { return _onGdprBannerClick; }
    Engine::SceneObject* gameObject() override { return &Object(); }

    bool IsDialogOpen() const { return _bDialogOpen; }
    bool IsBannerShown() const;
    // The localization key of the title for a prompt kind.
    static std::string TitleKeyOf(int prompt);

    // The parts, for tests and tools.
    UIToggle* AdToggle() const { return _adToggle.Get(); }
    UIToggle* AnalyticsToggle() const { return _analyticsToggle.Get(); }
    UIAppButton* ConfirmButton() const { return _confirmButton.Get(); }
    UIAppButton* BannerButton() const { return _bannerButton.Get(); }
    Engine::ScreenText* Title() const { return _title.Get(); }

protected:
    void OnCreated() override;

private:
    void OnConfirm();

    Engine::Ref<Engine::StateAnimator> _dialogAnimator;
    Engine::Ref<Engine::ScreenText> _title;
    Engine::Ref<UIToggle> _adToggle;
    Engine::Ref<UIToggle> _analyticsToggle;
    Engine::Ref<UIAppButton> _confirmButton;
    Engine::Ref<Engine::SceneObject> _banner;
    Engine::Ref<UIAppButton> _bannerButton;

    std::function<void()> _onGdprBannerClick;
    bool _bDialogOpen = false;
    Engine::CompletionSource<GDPRStatus> _answer;
};

}  // namespace Game
