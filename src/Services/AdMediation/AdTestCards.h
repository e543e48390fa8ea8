#pragma once

#include <string_view>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenButton.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

namespace Services::AdMediation {

// The desktop ad mediation's own screen, drawn over everything the game shows: the interstitial card (its unit
// and placement, and a close button that comes after a moment), the rewarded card (a countdown that pays its
// reward at zero; closing it earlier pays nothing), the banner strip at the bottom centre in the colour asked for,
// and the mediation debugger card with the units and their states. Each frame it shows what the mediation in use
// is doing; with another mediation in use it shows nothing. Its buttons close the card through the mediation.
class AdTestCards : public Engine::SceneComponent {
public:
    static constexpr std::string_view PrefabKey = "Assets/Services/AdMediation/AdTestCards.prefab";
    std::string_view TypeName() const override { return "Services.AdMediation.AdTestCards"; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    // Puts the cards on screen (once per run; they stay across scene loads).
    static void EnsureShown();
    // Brings the cards up to date now (they also do so every frame).
    void Refresh();

protected:
    void OnCreated() override;
    void OnLateFrameUpdate() override;

private:
    Engine::Ref<Engine::SceneObject> _interstitial;
    Engine::Ref<Engine::ScreenText> _interstitialNetwork;
    Engine::Ref<Engine::ScreenText> _interstitialUnit;
    Engine::Ref<Engine::ScreenText> _interstitialPlacement;
    Engine::Ref<Engine::ScreenText> _interstitialNote;
    Engine::Ref<Engine::ScreenButton> _interstitialClose;
    Engine::Ref<Engine::SceneObject> _rewarded;
    Engine::Ref<Engine::ScreenText> _rewardedNetwork;
    Engine::Ref<Engine::ScreenText> _rewardedUnit;
    Engine::Ref<Engine::ScreenText> _rewardedPlacement;
    Engine::Ref<Engine::ScreenText> _rewardedSeconds;
    Engine::Ref<Engine::ScreenImage> _rewardedCountdown;
    Engine::Ref<Engine::ScreenText> _rewardedStatus;
    Engine::Ref<Engine::ScreenButton> _rewardedClose;
    Engine::Ref<Engine::SceneObject> _banner;
    Engine::Ref<Engine::ScreenImage> _bannerStrip;
    Engine::Ref<Engine::ScreenText> _bannerLabel;
    Engine::Ref<Engine::SceneObject> _debugger;
    Engine::Ref<Engine::ScreenText> _debuggerSummary;
    Engine::Ref<Engine::ScreenText> _debuggerUnits;
    Engine::Ref<Engine::ScreenButton> _debuggerClose;
};

}  // namespace Services::AdMediation
