/*
 * Drives the desktop ad mediation through starting, loading, showing and closing ads, with frames
 * stepped by hand so that a callback can be pinned to the frame it arrives in. The fixture writes
 * the mediation's callbacks into one list, so their order can be checked across formats. Most
 * tests call StartNow first, since loads and shows before the start fail, then request a load, run
 * time past the fill, show, and step once for the display. States such as Loading and Showing are
 * seen right after the call, while loaded and displayed are heard on later frames.
 */
#include "Services/AdMediation/DesktopAdMediationSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Services/AdMediation/AdTestCards.h"
#include "Services/Shared/ServiceLog.h"
#include "Services/Shared/ServiceSwitches.h"
#include "Services/Support/ServicesTest.h"

namespace {

using namespace Services::AdMediation;
using State = DesktopAdMediationSdk::UnitState;

// A mediation with every callback written down as "<callback> <unit> @<frame>".
class DesktopAdMediationSdkTest : public ServicesTest {
protected:
    // The mediation is made after the base set-up, so it begins in the engine state which that
    // set-up leaves.
    void SetUp() override {
        ServicesTest::SetUp();
        MakeSdk();
    }

    // Also called in the middle of a test, where it replaces the mediation by a fresh one with its
    // own subscriptions. The lambdas hold the fixture by plain pointer, so events may be raised
    // only while the fixture lives.
    void MakeSdk() {
        sdk = std::make_shared<DesktopAdMediationSdk>();
        auto& e = sdk->Events();
        e.SdkInitialized.Add(
            [this](const SdkConfiguration& c) { Heard(c.bSuccessfullyInitialized ? "started" : "failed", ""); });
        e.InterstitialLoaded.Add([this](const std::string& u, const AdInfo&) { Heard("loaded", u); });
        e.InterstitialLoadFailed.Add([this](const std::string& u, const AdErrorInfo&) { Heard("load failed", u); });
        e.InterstitialDisplayed.Add([this](const std::string& u, const AdInfo&) { Heard("displayed", u); });
        e.InterstitialDisplayFailed.Add(
            [this](const std::string& u, const AdErrorInfo&, const AdInfo&) { Heard("display failed", u); });
        e.InterstitialHidden.Add([this](const std::string& u, const AdInfo&) { Heard("hidden", u); });
        e.RewardedLoaded.Add([this](const std::string& u, const AdInfo&) { Heard("loaded", u); });
        e.RewardedDisplayed.Add([this](const std::string& u, const AdInfo&) { Heard("displayed", u); });
        e.RewardedReceivedReward.Add(
            [this](const std::string& u, const AdReward&, const AdInfo&) { Heard("reward", u); });
        e.RewardedHidden.Add([this](const std::string& u, const AdInfo&) { Heard("hidden", u); });
        e.BannerLoaded.Add([this](const std::string& u, const AdInfo&) { Heard("loaded", u); });
    }

    // An empty unit leaves out its space too, so a start reads "started @1" and a load "loaded
    // inter @31". The frame is the one in which the callback runs, not the one of the request.
    void Heard(const std::string& what, const std::string& unit) {
        heard.push_back(what + (unit.empty() ? "" : " " + unit) + " @" + std::to_string(Engine::Time::FrameCount()));
    }

    // Uses up one frame for the start and then drops the "started" line, so that counts of heard
    // begin with the test's own calls. On a fresh engine, a request made right after this is made
    // in frame 1.
    void StartNow() {
        sdk->SetSdkKey("secret-key-123");
        sdk->Initialize({"inter", "rv", "banner"});
        Step();
        heard.clear();
    }

    std::shared_ptr<DesktopAdMediationSdk> sdk;
    std::vector<std::string> heard;
};

TEST_F(DesktopAdMediationSdkTest, ItStartsOnTheNextFrameOrAsItsSwitchSays) {
    struct Case {
        Services::StartMode Mode;
        int Frames;
        std::vector<std::string> Heard;
        bool Initialized;
    };
    const Case cases[] = {
        {Services::StartMode::Normal, 1, {"started @1"}, true},
        {Services::StartMode::Fail, 1, {"failed @1"}, false},
        {Services::StartMode::Never, 600, {}, false},
        {Services::StartMode::Late, 200, {"started @120"}, true},  // 2 s at 60 frames a second
    };
    for (const auto& c : cases) {
        // The reset puts the frame count back to 0, so each case can expect its own start frame
        // whatever ran before it. The switch is set after the reset and before Initialize, so that
        // it governs this start.
        Engine::Runtime::Reset();
        heard.clear();
        MakeSdk();
        Services::ServiceSwitches::Set("ad-mediation", {c.Mode, 2.0});
        sdk->Initialize({"inter"});
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        // Never gets 600 frames, ten seconds at 60 a second, to tell it from a start that is
        // merely slow. Late runs 80 frames past its start, where a second callback would show up.
        Step(c.Frames);
        EXPECT_EQ(heard, c.Heard) << static_cast<int>(c.Mode);
        EXPECT_EQ(sdk->IsInitialized(), c.Initialized);
    }
}

TEST_F(DesktopAdMediationSdkTest, AnInterstitialGoesFromLoadToShowToHidden) {
    StartNow();
    sdk->LoadInterstitial("inter");
    EXPECT_EQ(sdk->StateOf("inter"), State::Loading);
    sdk->LoadInterstitial("inter");  // already loading: one fill
    // The load is asked for in frame 1 and heard in frame 31, which is 30 frames or half a second.
    // The extra 0.05 s is three frames, so that rounding cannot leave the fill just short. A
    // second fill from the repeated request would break the count of three lines below.
    driver.RunFor(DesktopAdMediationSdk::LoadSeconds + 0.05);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
    EXPECT_FALSE(sdk->IsRewardedAdReady("inter"));
    sdk->ShowInterstitial("inter", "", "");
    EXPECT_EQ(sdk->StateOf("inter"), State::Showing);
    // Showing lasts from the call to the next frame, where the display is reported and the state
    // turns to Displayed.
    Step();
    EXPECT_EQ(sdk->StateOf("inter"), State::Displayed);
    ASSERT_TRUE(sdk->ShowingAd());
    // Closing by itself is the default, so the end of the countdown hides the ad without a close
    // call. The unit goes back to Idle, not to ready: another show needs another load.
    driver.RunFor(DesktopAdMediationSdk::CountdownSeconds + 0.05);
    EXPECT_EQ(sdk->StateOf("inter"), State::Idle);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "loaded inter @31");
    // The later lines are compared without their frame, which depends on the margins in the waits
    // above.
    EXPECT_EQ(heard[1].substr(0, 15), "displayed inter");
    EXPECT_EQ(heard[2].substr(0, 12), "hidden inter");
}

TEST_F(DesktopAdMediationSdkTest, ARewardedAdGrantsItsRewardBeforeItIsHiddenOnlyWhenWatchedToTheEnd) {
    StartNow();
    sdk->LoadRewardedAd("rv");
    driver.RunFor(0.6);
    sdk->ShowRewardedAd("rv", "shop", "");
    driver.RunFor(DesktopAdMediationSdk::CountdownSeconds + 0.1);
    // The four lines are loaded, displayed, reward and hidden, in that order.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[2].substr(0, 9), "reward rv");
    EXPECT_EQ(heard[3].substr(0, 9), "hidden rv");

    // Closed early from the card: hidden, no reward.
    heard.clear();
    sdk->SetAutoClose(false);
    sdk->LoadRewardedAd("rv");
    driver.RunFor(0.6);
    sdk->ShowRewardedAd("rv", "shop", "");
    // The first of these frames reports the display, and the close then comes long before the
    // countdown ends. The hide is raised inside CloseShownAd, so the list is complete without
    // another step: loaded, displayed, hidden.
    Step(2);
    sdk->CloseShownAd();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].substr(0, 9), "hidden rv");
}

TEST_F(DesktopAdMediationSdkTest, LoadsAndShowsThatCannotBeServedFailOnALaterFrame) {
    sdk->LoadInterstitial("inter");  // before the start
    sdk->ShowInterstitial("inter", "", "");
    EXPECT_TRUE(heard.empty());
    Step();
    // Both failures arrive in the same next frame, in the order of the calls.
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed inter @1", "display failed inter @1"}));
    StartNow();
    sdk->LoadInterstitial("unknown-unit");
    Step();
    // The failures above took frame 1 and StartNow took frame 2, so this one falls in frame 3. A
    // started mediation still refuses a unit that was not in the list given to Initialize.
    EXPECT_EQ(heard, std::vector<std::string>{"load failed unknown-unit @3"});
}

TEST_F(DesktopAdMediationSdkTest, TheBannerConsentAndDebuggerAreKeptAndEveryCallIsALineWithoutTheKey) {
    StartNow();
    // Custom data given before the banner exists is kept for the unit and is still there after
    // CreateBanner.
    sdk->SetBannerCustomData("banner", "abid=1");
    sdk->CreateBanner("banner", BannerPosition::BottomCenter);
    sdk->ShowBanner("banner");
    sdk->SetBannerBackgroundColor("banner", {1, 0.5f, 0, 1});
    sdk->SetHasUserConsent(true);
    sdk->ShowMediationDebugger();
    // This is a copy of the banner's state, so the check after HideBanner has to ask for it again.
    const auto banner = sdk->Banner("banner");
    EXPECT_TRUE(banner.bCreated && banner.bVisible);
    EXPECT_EQ(banner.Background.G, 0.5f);
    EXPECT_EQ(banner.CustomData, "abid=1");
    sdk->HideBanner("banner");
    EXPECT_FALSE(sdk->Banner("banner").bVisible);
    EXPECT_TRUE(sdk->HasUserConsent());
    EXPECT_TRUE(sdk->IsDebuggerOpen());

    const auto lines = Services::ServiceLog::Read("ad-mediation");
    ASSERT_FALSE(lines.empty());
    // The first line comes from StartNow, which clears the heard callbacks but not the service
    // log. The key is noted only as given or not.
    EXPECT_EQ(lines[0].dump(), R"({"call":"set_sdk_key","given":true})");
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("secret-key-123"), std::string::npos);
    // Without this flag the loop would pass even if no colour line had been written.
    bool colour = false;
    for (const auto& line : lines)
        if (line.value("call", "") == "set_banner_background_color") {
            EXPECT_EQ(line.dump(),
                      R"({"call":"set_banner_background_color","unit":"banner","color":[1.0,0.5,0.0,1.0]})");
            colour = true;
        }
    EXPECT_TRUE(colour);
}

TEST_F(DesktopAdMediationSdkTest, DelayedRoutinesRunInScaledTime) {
    int ran = 0;
    sdk->RunAfterDelay(1.0, [&ran] { ++ran; });
    Engine::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(ran, 0);
    Engine::Time::SetTimeScale(1);
    // One second is 60 frames, and the 61st covers rounding. Had the 120 frames at scale 0
    // counted, the routine would have run during them.
    Step(61);
    EXPECT_EQ(ran, 1);
}

// Loads of a format can be made to fail or never to fill; the next display of a format can be made to fail (the ad
// is spent, the one after it shows again).
TEST_F(DesktopAdMediationSdkTest, TestsCanMakeLoadsFailOrNeverFillAndADisplayFail) {
    StartNow();
    sdk->SetFill(AdFormat::Interstitial, DesktopAdMediationSdk::FillMode::Fail);
    sdk->SetFill(AdFormat::Rewarded, DesktopAdMediationSdk::FillMode::NeverFill);
    sdk->LoadInterstitial("inter");
    sdk->LoadRewardedAd("rv");
    // Ten seconds is far past the usual fill time. The failing load is heard once and frees its
    // unit, while the one that never fills keeps its unit in Loading without a callback.
    driver.RunFor(10);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].substr(0, 16), "load failed inte");
    EXPECT_EQ(sdk->StateOf("inter"), State::Idle);
    EXPECT_EQ(sdk->StateOf("rv"), State::Loading);

    heard.clear();
    sdk->SetFill(AdFormat::Interstitial, DesktopAdMediationSdk::FillMode::Fill);
    sdk->LoadInterstitial("inter");
    driver.RunFor(0.6);
    // The failure is used up by one show. That show also spends the loaded ad, so the unit is Idle
    // and has to be loaded again before the next show, which succeeds.
    sdk->FailNextDisplay(AdFormat::Interstitial);
    sdk->ShowInterstitial("inter", "", "");
    Step();
    EXPECT_EQ(heard.back().substr(0, 20), "display failed inter");
    EXPECT_EQ(sdk->StateOf("inter"), State::Idle);
    sdk->LoadInterstitial("inter");
    driver.RunFor(0.6);
    sdk->ShowInterstitial("inter", "", "");
    Step();
    EXPECT_EQ(sdk->StateOf("inter"), State::Displayed);
}

// What the cards show: the interstitial's close button only after a moment, the rewarded countdown down to zero
// where the reward is paid; with the player closing the cards, nothing closes by itself.
TEST_F(DesktopAdMediationSdkTest, TheCardsFollowTheShownAdAndThePlayerClosesThem) {
    sdk->SetAutoClose(false);
    StartNow();
    sdk->LoadInterstitial("inter");
    sdk->LoadRewardedAd("rv");
    // One wait covers both loads because they run side by side. The rewarded ad then stays ready
    // for as long as the interstitial is up and is shown below without a new load.
    driver.RunFor(0.6);
    sdk->ShowInterstitial("inter", "", "");
    Step();
    ASSERT_TRUE(sdk->Card());
    EXPECT_FALSE(sdk->Card()->bCloseShown);
    EXPECT_TRUE(Engine::ComponentRegistry::FindFirst<AdTestCards>(true));
    driver.RunFor(DesktopAdMediationSdk::CloseButtonSeconds + 0.05);
    EXPECT_TRUE(sdk->Card()->bCloseShown);
    driver.RunFor(10);
    EXPECT_EQ(sdk->StateOf("inter"), State::Displayed);
    sdk->CloseShownAd();
    EXPECT_FALSE(sdk->Card());

    heard.clear();
    sdk->ShowRewardedAd("rv", "revive", "");
    Step();
    ASSERT_TRUE(sdk->Card());
    EXPECT_EQ(sdk->Card()->Info.Placement, "revive");
    EXPECT_TRUE(sdk->Card()->bCloseShown);  // a rewarded ad can be given up at any time
    driver.RunFor(2);
    // The tolerance is three frames, enough for the frame of the display and for rounding.
    EXPECT_NEAR(sdk->Card()->SecondsLeft, DesktopAdMediationSdk::CountdownSeconds - 2, 0.05);
    // Skipping pays the reward inside the call. The card stays up at zero seconds until
    // CloseShownAd, because closing by itself is off here.
    sdk->SkipCountdown();
    EXPECT_TRUE(sdk->Card()->bRewardEarned);
    EXPECT_EQ(sdk->Card()->SecondsLeft, 0);
    EXPECT_EQ(heard.back().substr(0, 9), "reward rv");
    sdk->CloseShownAd();
    EXPECT_EQ(heard.back().substr(0, 9), "hidden rv");
}

// Some networks report the reward after the hide; the stand-in can too, a frame later.
TEST_F(DesktopAdMediationSdkTest, TheRewardCanBeReportedAfterTheHide) {
    StartNow();
    sdk->SetRewardAfterHide(true);
    sdk->LoadRewardedAd("rv");
    driver.RunFor(0.6);
    sdk->ShowRewardedAd("rv", "shop", "");
    Step();
    heard.clear();
    // Closing by itself is on here, so skipping the countdown also hides the ad within the call.
    // The reward needs one more frame, so code that settles a rewarded ad must not take the hide
    // as the last word.
    sdk->SkipCountdown();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].substr(0, 9), "hidden rv");
    Step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].substr(0, 9), "reward rv");
}

TEST_F(DesktopAdMediationSdkTest, TheDebuggerListsTheUnitsAndTheirStates) {
    StartNow();
    sdk->LoadInterstitial("inter");
    sdk->CreateBanner("banner", BannerPosition::BottomCenter);
    sdk->ShowMediationDebugger();
    const auto units = sdk->Units();
    // The units come in the order given to Initialize, and creating the banner adds no fourth
    // entry. No frame has run since the load, so the interstitial is still Loading.
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].Id, "inter");
    EXPECT_EQ(units[0].State, State::Loading);
    EXPECT_EQ(units[1].Format, AdFormat::Rewarded);
    EXPECT_EQ(units[1].State, State::Idle);
    EXPECT_EQ(units[2].Format, AdFormat::Banner);
    EXPECT_TRUE(sdk->IsDebuggerOpen());
    sdk->CloseMediationDebugger();
    EXPECT_FALSE(sdk->IsDebuggerOpen());
}

}  // namespace
