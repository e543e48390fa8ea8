#include "QuillfenTeamKo7/Scripts/Runtime/Integration/MaxSdkProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Screen.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::StoredSettings;
using QuillfenTeamKo7::Integration::MaxSdkProvider;
using QuillfenTeamKo7::Integration::SDKParameter;
using QuillfenTeamKo7::Integration::SDKProvider;
using Services::AdMediation::AdErrorInfo;
using Services::AdMediation::AdFormat;
using Services::AdMediation::AdInfo;
using Services::AdMediation::AdReward;

constexpr const char* Inter = "inter-1";
constexpr const char* Rv = "rv-1";
constexpr const char* Banner = "banner-1";

// The shows, the gate, the retries and the banner of a started ad provider over the recording mediation, with
// the pacing timers at 0 unless a test sets them.
class MaxSdkShowTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        services.Install();
        Remote("iStartTimer", "0");
        Remote("iRvTimer", "0");
        Remote("iTimer", "0");
    }

    MaxSdkProvider& Max() { return SDKProvider::Instance().Max(); }
    auto& Ads() { return *services.Ads; }
    void Remote(const std::string& key, const std::string& value) { services.GameAnalytics->Remote[key] = value; }

    void Start(bool bNoAds = false) {
        SDKParameter::MAXParameter parameter;
        parameter.interstitialAdUnitIdAndroid = Inter;
        parameter.rewardedAdUnitIdAndroid = Rv;
        parameter.bannerAdUnitIdAndroid = Banner;
        parameter.sdkKey = "key";
        Max().InitializeSDK(parameter, bNoAds, {}).Forget();
        Ads().CompleteInitialization(true);
        Ads().Ready[Inter] = true;
        Ads().Ready[Rv] = true;
        Ads().Recorder().Clear();
    }

    // Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // A rewarded show whose close and reward append to `events`.
    void ShowReward(const std::string& name = "shop") {
        Max().ShowReward(
            name, [this, name] { events.push_back(name + " closed"); },
            [this, name] { events.push_back(name + " rewarded"); });
    }
    void ShowInterstitial(std::optional<int> level = std::nullopt) {
        Max().ShowInterstitial(level, [this] { events.push_back("interstitial closed"); });
    }

    auto& E() { return Ads().Events(); }
    AdInfo Info(const char* unit) { return AdInfo{unit, AdFormat::Interstitial, "net", "", 0.01}; }

    RecordingServices services;
    std::vector<std::string> events;
};

// The gate's checks run in order and the first that fails answers: a refusal before the mediation's ready check
// never reaches the mediation, one after it does.
TEST_F(MaxSdkShowTest, TheInterstitialGateChecksInOrderAndAnswersAtTheFirstFailure) {
    struct Case {
        const char* Name;
        std::optional<int> Level;
        std::string StartLevel;
        std::string StartTimer;
        bool bReady;
        bool bExpected;
        bool bAsksTheMediation;
    };
    const std::vector<Case> cases = {
        {"no level skips the level test", std::nullopt, "9", "0", true, true, true},
        {"a level equal to the start level passes", 9, "9", "0", true, true, true},
        {"a level below it fails first", 8, "9", "0", true, false, false},
        {"letters count as level 0", 0, "abc", "0", true, true, true},
        {"an empty text counts as level 0", 0, "", "0", true, true, true},
        {"a fraction counts as level 0", 0, "4.5", "0", true, true, true},
        {"nothing loaded", 20, "9", "0", false, false, true},
        {"the start timer is not over", 20, "9", "45", true, false, true},
        {"a start timer that does not parse is 0", 20, "9", "forty", true, true, true},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Remote("iStartLevel", c.StartLevel);
        Remote("iStartTimer", c.StartTimer);
        Ads().Ready[Inter] = c.bReady;
        Ads().Recorder().Clear();
        EXPECT_EQ(Max().IsInterstitialReady(c.Level), c.bExpected);
        EXPECT_EQ(Ads().Recorder().Count("IsInterstitialReady"), c.bAsksTheMediation ? 1 : 0);
    }
}

TEST_F(MaxSdkShowTest, TheGateRefusesBeforeTheStartAndWithAdsOff) {
    EXPECT_FALSE(Max().IsInterstitialReady(20));
    EXPECT_TRUE(log.Contains("MaxSdk is not initialized"));
    Start(true);
    EXPECT_FALSE(Max().IsInterstitialReady(20));
    EXPECT_EQ(Ads().Recorder().Count("IsInterstitialReady"), 0);
    // Ads off keeps rewarded ads: they load and show.
    Max().LoadAds();
    EXPECT_EQ(Ads().Recorder().Calls(), (std::vector<std::string>{"LoadRewardedAd(rv-1)"}));
    ShowReward();
    EXPECT_EQ(Ads().Recorder().Count("ShowRewardedAd"), 1);
}

// Right after the start only the start timer holds the first interstitial back: the close stamps start far in the
// past. After a close, an interstitial waits iTimer seconds, after a rewarded close iRvTimer seconds; closes that
// never showed an ad write no stamp.
TEST_F(MaxSdkShowTest, PacingFollowsEachKindOfClose) {
    Remote("iStartTimer", "10");
    Remote("iTimer", "20");
    Remote("iRvTimer", "30");
    Start();
    EXPECT_FALSE(Max().IsInterstitialReady());
    Seconds(10.1);
    EXPECT_TRUE(Max().IsInterstitialReady());

    ShowInterstitial();
    E().InterstitialDisplayed.Invoke(Inter, Info(Inter));
    E().InterstitialHidden.Invoke(Inter, Info(Inter));
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial closed"}));
    EXPECT_FALSE(Max().IsInterstitialReady());
    Seconds(19.9);
    EXPECT_FALSE(Max().IsInterstitialReady());
    Seconds(0.2);
    EXPECT_TRUE(Max().IsInterstitialReady());

    ShowReward();
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    Seconds(1.1);  // the brief wait for a reward that comes late
    Seconds(25);
    EXPECT_FALSE(Max().IsInterstitialReady());
    Seconds(5);
    EXPECT_TRUE(Max().IsInterstitialReady());

    // A display failure closes the show without a stamp and loads a fresh ad.
    Ads().Recorder().Clear();
    ShowInterstitial();
    E().InterstitialDisplayFailed.Invoke(Inter, AdErrorInfo{-1, "no"}, Info(Inter));
    EXPECT_EQ(events.back(), "interstitial closed");
    EXPECT_EQ(Ads().Recorder().Count("LoadInterstitial"), 1);
    EXPECT_TRUE(Max().IsInterstitialReady());
}

// The social service can stop the game's clock. The pacing stays frozen with it, but the watchdog counts real
// time, so a show that never displays still closes.
TEST_F(MaxSdkShowTest, WithTheTimeScaleAtZeroPacingStopsButTheWatchdogStillCloses) {
    Remote("iStartTimer", "10");
    Start();
    Engine::Time::SetTimeScale(0);
    Seconds(20);
    EXPECT_FALSE(Max().IsInterstitialReady());
    Engine::Time::SetTimeScale(1);
    Seconds(10.1);
    ASSERT_TRUE(Max().IsInterstitialReady());

    Engine::Time::SetTimeScale(0);
    ShowInterstitial();
    ShowReward();
    Seconds(4.9);
    EXPECT_TRUE(events.empty());
    Seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial closed", "shop closed"}));
    Engine::Time::SetTimeScale(1);
}

// A show that displays only after the watchdog gave up: its caller heard the close once and hears no second one,
// the displayed event still goes out, the hide still stamps and reloads, and a reward earned in it still reaches
// the reward callback.
TEST_F(MaxSdkShowTest, ALateDisplayClosesOnceAndStillPaysItsReward) {
    std::vector<std::string> displayed;
    Max().OnRewardedDisplayedEvent.Add([&](const AdInfo& info) { displayed.push_back(info.AdUnitIdentifier); });
    Start();
    ShowReward();
    Seconds(5.1);
    EXPECT_EQ(events, (std::vector<std::string>{"shop closed"}));
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    EXPECT_EQ(displayed, (std::vector<std::string>{Rv}));
    EXPECT_TRUE(log.Contains("The rewarded ad was displayed after its show had been given up"));
    E().RewardedReceivedReward.Invoke(Rv, AdReward{"coins", 1}, Info(Rv));
    Ads().Recorder().Clear();
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    Seconds(2);
    EXPECT_EQ(events, (std::vector<std::string>{"shop closed", "shop rewarded"}));
    EXPECT_EQ(Ads().Recorder().Count("LoadRewardedAd"), 1);

    // The next show is a show of its own again.
    ShowReward("next");
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    E().RewardedReceivedReward.Invoke(Rv, AdReward{"coins", 1}, Info(Rv));
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    EXPECT_EQ(events, (std::vector<std::string>{"shop closed", "shop rewarded", "next rewarded", "next closed"}));
}

// Some networks report the reward just after the hide: the close waits a moment for it. When none comes, the
// close goes out unpaid after that moment; the debug panel's show without callbacks waits for nothing.
TEST_F(MaxSdkShowTest, ARewardReportedJustAfterTheHideIsStillPaidBeforeTheClose) {
    Start();
    ShowReward("late");
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    Step(10);
    EXPECT_TRUE(events.empty());
    E().RewardedReceivedReward.Invoke(Rv, AdReward{"coins", 1}, Info(Rv));
    EXPECT_EQ(events, (std::vector<std::string>{"late rewarded", "late closed"}));

    events.clear();
    ShowReward("none");
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    Seconds(0.9);
    EXPECT_TRUE(events.empty());
    Seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"none closed"}));
    E().RewardedReceivedReward.Invoke(Rv, AdReward{"coins", 1}, Info(Rv));
    EXPECT_EQ(events, (std::vector<std::string>{"none closed"}));

    int rewards = 0;
    Max().OnAdReceivedRewardEvent.Add([&](const AdInfo&) { ++rewards; });
    Max().ShowReward("debug", nullptr, nullptr);
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    E().RewardedReceivedReward.Invoke(Rv, AdReward{"coins", 1}, Info(Rv));
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    EXPECT_EQ(rewards, 1);
    Seconds(6);  // nothing runs on close and the watchdog finds nothing to do
}

// A show asked for while one of the same format is open is refused at once; the first one's close is kept.
TEST_F(MaxSdkShowTest, ASecondShowWhileOneIsOpenIsRefusedAndTheFirstStillCloses) {
    Start();
    ShowReward("first");
    ShowReward("second");
    EXPECT_EQ(events, (std::vector<std::string>{"second closed"}));
    EXPECT_EQ(Ads().Recorder().Count("ShowRewardedAd"), 1);
    E().RewardedDisplayed.Invoke(Rv, Info(Rv));
    E().RewardedReceivedReward.Invoke(Rv, AdReward{"coins", 1}, Info(Rv));
    E().RewardedHidden.Invoke(Rv, Info(Rv));
    EXPECT_EQ(events, (std::vector<std::string>{"second closed", "first rewarded", "first closed"}));

    events.clear();
    ShowInterstitial();
    ShowInterstitial();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial closed"}));
    E().InterstitialDisplayed.Invoke(Inter, Info(Inter));
    E().InterstitialHidden.Invoke(Inter, Info(Inter));
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial closed", "interstitial closed"}));
}

// Failures that keep coming wait for the one pending retry of their format, each retry waits twice as long as the
// one before, only the failed format is loaded again (the banner is not created anew), and a fill starts over.
TEST_F(MaxSdkShowTest, FailedLoadsKeepOneRetryPerFormatWithAGrowingDelay) {
    Start();
    for (int i = 0; i < 5; ++i) E().InterstitialLoadFailed.Invoke(Inter, AdErrorInfo{204, "no fill"});
    E().RewardedLoadFailed.Invoke(Rv, AdErrorInfo{204, "no fill"});
    E().BannerLoadFailed.Invoke(Banner, AdErrorInfo{204, "no fill"});
    EXPECT_EQ(Ads().Recorder().Calls("RunAfterDelay"),
              (std::vector<std::string>{"RunAfterDelay(1)", "RunAfterDelay(1)"}));
    Seconds(1.1);
    EXPECT_EQ(Ads().Recorder().Count("LoadInterstitial"), 1);
    EXPECT_EQ(Ads().Recorder().Count("LoadRewardedAd"), 1);
    EXPECT_EQ(Ads().Recorder().Count("CreateBanner"), 0);

    for (float expected : {2.0f, 4.0f, 8.0f}) {
        Ads().Recorder().Clear();
        E().InterstitialLoadFailed.Invoke(Inter, AdErrorInfo{204, "no fill"});
        EXPECT_TRUE(Max().IsRetryPending(AdFormat::Interstitial));
        EXPECT_EQ(Ads().Recorder().Calls("RunAfterDelay"),
                  (std::vector<std::string>{"RunAfterDelay(" + std::to_string(static_cast<int>(expected)) + ")"}));
        Seconds(expected + 0.1);
        EXPECT_EQ(Ads().Recorder().Count("LoadInterstitial"), 1);
    }
    E().InterstitialLoaded.Invoke(Inter, Info(Inter));
    EXPECT_EQ(Max().RetryDelayOf(AdFormat::Interstitial), MaxSdkProvider::FirstRetrySeconds);
    for (int i = 0; i < 12; ++i) {
        E().InterstitialLoadFailed.Invoke(Inter, AdErrorInfo{204, "no fill"});
        Seconds(70);
    }
    EXPECT_EQ(Max().RetryDelayOf(AdFormat::Interstitial), MaxSdkProvider::LongestRetrySeconds);
}

// Before the start there are no ad settings: hiding the banner or switching ads off asks the mediation nothing.
TEST_F(MaxSdkShowTest, BannerCallsBeforeTheStartDoNothingAndAfterItReachTheBannerUnit) {
    Max().HideBanner();
    Max().NoAds();
    Max().ShowBanner({1, 0, 0, 1});
    EXPECT_TRUE(Ads().Recorder().Calls().empty());

    Start();
    Max().ShowBanner({1, 0.5f, 0, 1});
    Max().NoAds();
    EXPECT_EQ(Ads().Recorder().Calls(),
              (std::vector<std::string>{"ShowBanner(banner-1)", "SetBannerBackgroundColor(banner-1, 1 0.5 0 1)",
                                        "HideBanner(banner-1)"}));
    EXPECT_FALSE(Max().IsInterstitialReady());
}

TEST_F(MaxSdkShowTest, ShowsBeforeTheStartCloseAtOnceWithAWarning) {
    ShowInterstitial();
    ShowReward();
    EXPECT_FALSE(Max().IsRewardReady());
    Max().SetHasUserConsent(true);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial closed", "shop closed"}));
    EXPECT_EQ(log.Count("MaxSdk is not initialized"), 4);
    EXPECT_TRUE(Ads().Recorder().Calls().empty());
}

TEST_F(MaxSdkShowTest, TheStoredUserIdIsReusedAndMadeAgainOnceCleared) {
    auto startWithUserId = [this] {
        SDKProvider::ResetInstance();
        Ads().Recorder().Clear();
        Max().InitializeSDK({}, false, {}).Forget();
        return Ads().Recorder().Calls("SetUserId");
    };
    StoredSettings::SetString(MaxSdkProvider::MaxSdkUserIdKey, "player-7");
    EXPECT_EQ(startWithUserId(), (std::vector<std::string>{"SetUserId(player-7)"}));
    EXPECT_EQ(startWithUserId(), (std::vector<std::string>{"SetUserId(player-7)"}));

    StoredSettings::DeleteKey(MaxSdkProvider::MaxSdkUserIdKey);
    const std::string device = Engine::Application::DeviceUniqueIdentifier();
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(startWithUserId(), (std::vector<std::string>{"SetUserId(" + device + ")"}));
    EXPECT_EQ(StoredSettings::GetString(MaxSdkProvider::MaxSdkUserIdKey, ""), device);
}

TEST_F(MaxSdkShowTest, TheMediationDebuggerOpensInPortraitOnly) {
    Start();
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    Max().ShowMediationDebugger();
    EXPECT_EQ(Ads().Recorder().Count("ShowMediationDebugger"), 0);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    Max().ShowMediationDebugger();
    EXPECT_EQ(Ads().Recorder().Count("ShowMediationDebugger"), 1);
}

}  // namespace
