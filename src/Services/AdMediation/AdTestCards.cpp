/*
 * Draws the desktop mediation's state as on-screen cards and sends their close buttons back to it.
 * Nothing about the ads is remembered here between frames: Refresh asks the mediation for the
 * shown ad, the visible banner and the debugger flag, then sets visibility, texts and colours from
 * the answers. A click changes only the mediation, and the next Refresh shows the result.
 * EnsureShown has to put the prefab's instance in place first, since without one no frame update
 * runs.
 */
#include "Services/AdMediation/AdTestCards.h"

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Services/AdMediation/AdMediationSdk.h"
#include "Services/AdMediation/DesktopAdMediationSdk.h"

namespace Services::AdMediation {
namespace {

// Null when the mediation in use is of another kind, which callers treat as nothing to show or
// close. Ask again at each use instead of keeping the pointer, because SetCurrent can swap the
// mediation.
std::shared_ptr<DesktopAdMediationSdk> Desktop() {
    return std::dynamic_pointer_cast<DesktopAdMediationSdk>(AdMediationSdk::Shared());
}

// Runs several times a frame, so the object is touched only when its active flag really changes.
// An empty reference is passed over.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void SetText(const Engine::Ref<Engine::ScreenText>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Opening is the short stretch between an accepted Show and the displayed callback a frame later.
// There is no default case, so a compiler can warn when a new state is left out here.
const char* StateName(DesktopAdMediationSdk::UnitState state) {
    switch (state) {
        case DesktopAdMediationSdk::UnitState::Idle:
            return "Not loaded";
        case DesktopAdMediationSdk::UnitState::Loading:
            return "Loading";
        case DesktopAdMediationSdk::UnitState::Ready:
            return "Ready";
        case DesktopAdMediationSdk::UnitState::Showing:
            return "Opening";
        case DesktopAdMediationSdk::UnitState::Displayed:
            return "On screen";
    }
    return "";
}

std::string FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
    }
    return "";
}

}  // namespace

void AdTestCards::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_interstitial", _interstitial);
    v.Field("_interstitialNetwork", _interstitialNetwork);
    v.Field("_interstitialUnit", _interstitialUnit);
    v.Field("_interstitialPlacement", _interstitialPlacement);
    v.Field("_interstitialNote", _interstitialNote);
    v.Field("_interstitialClose", _interstitialClose);
    v.Field("_rewarded", _rewarded);
    v.Field("_rewardedNetwork", _rewardedNetwork);
    v.Field("_rewardedUnit", _rewardedUnit);
    v.Field("_rewardedPlacement", _rewardedPlacement);
    v.Field("_rewardedSeconds", _rewardedSeconds);
    v.Field("_rewardedCountdown", _rewardedCountdown);
    v.Field("_rewardedStatus", _rewardedStatus);
    v.Field("_rewardedClose", _rewardedClose);
    v.Field("_banner", _banner);
    v.Field("_bannerStrip", _bannerStrip);
    v.Field("_bannerLabel", _bannerLabel);
    v.Field("_debugger", _debugger);
    v.Field("_debuggerSummary", _debuggerSummary);
    v.Field("_debuggerUnits", _debuggerUnits);
    v.Field("_debuggerClose", _debuggerClose);
}

void AdTestCards::EnsureShown() {
    // An instance that already exists is left to its own frame update, so repeated calls cost one
    // search.
    if (Engine::ComponentRegistry::FindFirst<AdTestCards>(true)) return;
    std::shared_ptr<Engine::PrefabAsset> prefab;
    try {
        prefab = Engine::AssetStore::LoadNow<Engine::PrefabAsset>(std::string(PrefabKey));
    } catch (const std::exception& e) {
        // A failed load costs only the picture: the ad's callbacks and timers go on without cards,
        // and as no failure is remembered, the next call tries again.
        Engine::Log::Warning(std::string("The test ads' cards cannot be shown: ") + e.what());
        return;
    }
    if (!prefab) return;
    Engine::Ref<Engine::SceneObject> cards = prefab->Instantiate();
    if (!cards) return;
    Engine::SceneManager::KeepAcrossLoads(*cards);
    // The mediation changes its state before it calls EnsureShown, so this first refresh already
    // shows the right card rather than the prefab's saved look.
    if (auto view = cards->GetComponent<AdTestCards>()) view->Refresh();
}

void AdTestCards::OnCreated() {
    // Looks the mediation up at click time, so the button does nothing once another kind is in
    // use. Both ad cards can share it because CloseShownAd finds the displayed ad by itself.
    auto close = [] {
        if (auto sdk = Desktop()) sdk->CloseShownAd();
    };
    if (_interstitialClose) _interstitialClose->AddClickListener(close);
    if (_rewardedClose) _rewardedClose->AddClickListener(close);
    if (_debuggerClose)
        _debuggerClose->AddClickListener([] {
            if (auto sdk = Desktop()) sdk->CloseMediationDebugger();
        });
}

void AdTestCards::OnLateFrameUpdate() { Refresh(); }

void AdTestCards::Refresh() {
    auto sdk = Desktop();
    const auto card = sdk ? sdk->Card() : std::nullopt;
    const bool interstitial = card && card->Info.Format == AdFormat::Interstitial;
    const bool rewarded = card && card->Info.Format == AdFormat::Rewarded;
    SetActive(_interstitial, interstitial);
    SetActive(_rewarded, rewarded);
    // With no card the texts keep their last values, out of sight because both cards are inactive
    // by now.
    if (card) {
        const std::string placement = card->Info.Placement.empty() ? "none" : card->Info.Placement;
        const std::string network = card->Info.NetworkName;
        if (interstitial) {
            SetText(_interstitialNetwork, network);
            SetText(_interstitialUnit, "Ad unit: " + card->Info.AdUnitIdentifier);
            SetText(_interstitialPlacement, "Placement: " + placement);
            SetText(_interstitialNote,
                    card->bCloseShown ? "Close the ad to go back to the game." : "The close button comes in a moment.");
            // Only the interstitial's button is switched: a rewarded ad has bCloseShown set from
            // the moment it is displayed.
            if (_interstitialClose)
                SetActive(Engine::Ref<Engine::SceneObject>(&_interstitialClose->Object()), card->bCloseShown);
        } else {
            SetText(_rewardedNetwork, network);
            SetText(_rewardedUnit, "Ad unit: " + card->Info.AdUnitIdentifier);
            SetText(_rewardedPlacement, "Placement: " + placement);
            // Rounds up, so 2.3 s left reads 3 and 0 appears only at the end. Taking off a
            // millionth first keeps rounding noise from adding a second: 3.0000001 reads 3, not 4,
            // and exactly 0 still gives 0.
            const int seconds = static_cast<int>(std::ceil(card->SecondsLeft - 1e-6));
            SetText(_rewardedSeconds, card->bRewardEarned ? "\u2713" : std::to_string(seconds));
            if (_rewardedCountdown)
                _rewardedCountdown->SetColor(card->bRewardEarned ? Engine::Color(0.165f, 0.616f, 0.561f, 1)
                                                                 : Engine::Color(0.906f, 0.435f, 0.318f, 1));
            if (_rewardedSeconds)
                _rewardedSeconds->SetColor(card->bRewardEarned ? Engine::Color(0.165f, 0.616f, 0.561f, 1)
                                                               : Engine::Color(0.906f, 0.435f, 0.318f, 1));
            SetText(_rewardedStatus, card->bRewardEarned ? "Reward earned! Close the ad to collect."
                                                         : "Watch to the end to earn the reward.");
        }
    }

    const auto banner = sdk ? sdk->VisibleBanner() : std::nullopt;
    SetActive(_banner, banner.has_value());
    if (banner) {
        if (_bannerStrip)
            _bannerStrip->SetColor(
                Engine::Color(banner->second.R, banner->second.G, banner->second.B, banner->second.A));
        SetText(_bannerLabel, "Test banner  \u00B7  " + banner->first);
    }

    const bool debugger = sdk && sdk->IsDebuggerOpen();
    SetActive(_debugger, debugger);
    if (debugger) {
        const auto units = sdk->Units();
        SetText(_debuggerSummary, std::string(sdk->IsInitialized() ? "Started" : "Not started") + "  \u00B7  " +
                                      std::to_string(units.size()) + " ad units  \u00B7  " +
                                      std::string(DesktopAdMediationSdk::NetworkName));
        // Each unit takes two lines and a blank one: format and id, then the indented state, such
        // as "Not loaded".
        std::string lines;
        for (const auto& unit : units)
            lines += FormatLabel(unit.Format) + "   " + unit.Id + "\n      " + StateName(unit.State) + "\n\n";
        SetText(_debuggerUnits, lines);
    }
}

}  // namespace Services::AdMediation
