#include "_Game/Scripts/AdManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "_Game/Support/GameTest.h"

namespace {

using Game::AdManager;
using Game::UIGlobalToast;
using QuillfenTeamKo7::Integration::SDKParameter;
using QuillfenTeamKo7::Integration::SDKProvider;
using Services::AdMediation::AdFormat;
using Services::AdMediation::AdInfo;
using Services::AdMediation::AdReward;

// The facade over a started ad provider whose mediation has an interstitial and a rewarded ad ready and no pacing.
class AdManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services.Install();
        for (const char* key : {"iStartTimer", "iRvTimer", "iTimer"}) services.GameAnalytics->Remote[key] = "0";
        SDKParameter::MAXParameter parameter;
        parameter.interstitialAdUnitIdAndroid = "inter-1";
        parameter.rewardedAdUnitIdAndroid = "rv-1";
        parameter.bannerAdUnitIdAndroid = "banner-1";
        SDKProvider::Instance().Max().InitializeSDK(parameter, false, {}).Forget();
        services.Ads->CompleteInitialization(true);
        services.Ads->Ready["inter-1"] = true;
        services.Ads->Ready["rv-1"] = true;
        services.Ads->Recorder().Clear();
    }

    auto& E() { return services.Ads->Events(); }
    int Shows(const char* call) { return services.Ads->Recorder().Count(call); }
    std::vector<std::string> Sent() { return services.GameAnalytics->Recorder().Calls("CustomEvent"); }
    AdInfo Info(const char* unit, AdFormat format) { return AdInfo{unit, format, "", "shop", 0.02}; }

    RecordingServices services;
};

TEST_F(AdManagerTest, AdsOffCloseInterstitialsAtOnceAndKeepRewardedAds) {
    auto& ads = AdManager::Instance();
    ads.SetLevel(20);
    ads.Initialize(true);
    int closes = 0;
    ads.ShowInterstitial([&] { ++closes; });
    auto awaited = ads.ShowInterstitialAsync();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(awaited.IsDone());
    EXPECT_EQ(Shows("ShowInterstitial"), 0);

    // The provider's gate does not look at the facade's flag; the facade's own question does.
    EXPECT_TRUE(ads.IsInterstitialReady(20));
    EXPECT_FALSE(ads.IsInterstitialCanShow(20));
    ads.ShowBanner();
    EXPECT_EQ(Shows("ShowBanner"), 0);
    ads.HideBanner();
    EXPECT_EQ(Shows("HideBanner"), 1);

    ads.ShowReward([](bool) {}, "shop", UIGlobalToast::Position::Footer);
    EXPECT_EQ(Shows("ShowRewardedAd"), 1);
}

// The interstitial gate gets the player level the flow set: below the remote start level no ad shows.
TEST_F(AdManagerTest, TheInterstitialUsesTheLevelItWasGiven) {
    auto& ads = AdManager::Instance();
    ads.SetLevel(8);
    auto refused = ads.ShowInterstitialAsync();
    EXPECT_TRUE(refused.IsDone());
    ads.SetLevel(9);
    auto shown = ads.ShowInterstitialAsync();
    EXPECT_FALSE(shown.IsDone());
    EXPECT_EQ(services.Ads->Recorder().Calls("ShowInterstitial"),
              (std::vector<std::string>{"ShowInterstitial(inter-1, , )"}));
    E().InterstitialDisplayed.Invoke("inter-1", Info("inter-1", AdFormat::Interstitial));
    E().InterstitialHidden.Invoke("inter-1", Info("inter-1", AdFormat::Interstitial));
    EXPECT_TRUE(shown.IsDone());
    // The displayed ad was reported as an interstitial impression.
    EXPECT_EQ(services.GameAnalytics->Recorder().Count("AdEvent"), 1);
}

TEST_F(AdManagerTest, ARewardIsReportedAndAnsweredOnlyWhenEarned) {
    auto& ads = AdManager::Instance();
    auto unpaid = ads.ShowRewardAsync("shop", UIGlobalToast::Position::Footer);
    E().RewardedDisplayed.Invoke("rv-1", Info("rv-1", AdFormat::Rewarded));
    E().RewardedHidden.Invoke("rv-1", Info("rv-1", AdFormat::Rewarded));
    Step(70);  // past the brief wait for a late reward
    ASSERT_TRUE(unpaid.IsDone());
    EXPECT_FALSE(unpaid.Result());
    EXPECT_TRUE(Sent().empty() || Sent().back().find("ad_receive_reward") == std::string::npos);

    auto paid = ads.ShowRewardAsync("shop", UIGlobalToast::Position::Footer);
    E().RewardedDisplayed.Invoke("rv-1", Info("rv-1", AdFormat::Rewarded));
    E().RewardedReceivedReward.Invoke("rv-1", AdReward{"coins", 1}, Info("rv-1", AdFormat::Rewarded));
    E().RewardedHidden.Invoke("rv-1", Info("rv-1", AdFormat::Rewarded));
    ASSERT_TRUE(paid.IsDone());
    EXPECT_TRUE(paid.Result());
    EXPECT_EQ(Sent().back(), "CustomEvent(ad_receive_reward, name=shop)");
}

// Without a ready ad the toast says so where asked and the caller hears false at once; with no toast on screen
// the answer is the same.
TEST_F(AdManagerTest, NoRewardedAdReadyAnswersFalseAtOnce) {
    services.Ads->Ready["rv-1"] = false;
    auto answer = AdManager::Instance().ShowRewardAsync("shop", UIGlobalToast::Position::Footer);
    ASSERT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(Shows("ShowRewardedAd"), 0);
}

// A rewarded ad that the provider gave up on but that then played: the caller already heard false, so the
// facade reports the reward and tells the game through OnLateReward.
TEST_F(AdManagerTest, ARewardEarnedInALateDisplayIsReportedAsLate) {
    auto& ads = AdManager::Instance();
    std::vector<std::string> late;
    ads.OnLateReward.Add([&](const std::string& name) { late.push_back(name); });
    auto answer = ads.ShowRewardAsync("revive", UIGlobalToast::Position::Header);
    Step(320);
    ASSERT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Result());
    E().RewardedDisplayed.Invoke("rv-1", Info("rv-1", AdFormat::Rewarded));
    E().RewardedReceivedReward.Invoke("rv-1", AdReward{"coins", 1}, Info("rv-1", AdFormat::Rewarded));
    EXPECT_EQ(late, (std::vector<std::string>{"revive"}));
    EXPECT_EQ(Sent().back(), "CustomEvent(ad_receive_reward, name=revive)");
}

}  // namespace
