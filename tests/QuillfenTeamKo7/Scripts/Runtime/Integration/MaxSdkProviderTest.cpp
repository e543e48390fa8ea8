/*
 * Drives MaxSdkProvider against a recording ad mediation service and checks the calls it makes,
 * the user id it stores and what it logs. A test begins a start with InitializeSDK and then plays
 * the service's part by calling CompleteInitialization, running frames with Step where the waiting
 * task has to notice the report. The fixture installs the recording services before a test body
 * runs, so each start talks to them.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/MaxSdkProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::TaskStatus;
using QuillfenTeamKo7::Integration::MaxSdkProvider;
using QuillfenTeamKo7::Integration::SDKParameter;

class MaxSdkProviderTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        services.Install();
        parameter.interstitialAdUnitIdAndroid = "inter";
        parameter.rewardedAdUnitIdAndroid = "rv";
        parameter.bannerAdUnitIdAndroid = "banner";
        parameter.sdkKey = "key";
    }

    // Looks the recorder up on every call, so it follows a test that replaces services with a
    // fresh set.
    Services::ServiceRecorder& Ads() { return services.Ads->Recorder(); }

    RecordingServices services;
    SDKParameter::MAXParameter parameter;
    MaxSdkProvider max;
};

TEST_F(MaxSdkProviderTest, TheStartHandsOverKeyUserIdAndUnitsAndCompletesOnASuccessfulReport) {
    auto start = max.InitializeSDK(parameter, false, {});
    EXPECT_EQ(Ads().Calls(), (std::vector<std::string>{
                                 "SetSdkKey(<key>)",
                                 "SetUserId(" + Engine::Application::DeviceUniqueIdentifier() + ")",
                                 "SetVerboseLogging(false)",
                                 "Initialize(inter rv banner)",
                             }));
    EXPECT_EQ(services.Ads->SdkKey(), "key");
    EXPECT_EQ(Engine::StoredSettings::GetString(MaxSdkProvider::MaxSdkUserIdKey),
              Engine::Application::DeviceUniqueIdentifier());
    // Frames alone must not end the start: it stays pending until the service reports, and one
    // frame after the report is enough to complete it.
    Step(2);
    EXPECT_FALSE(start.IsDone());
    services.Ads->CompleteInitialization(true);
    Step();
    EXPECT_EQ(start.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(max.IsInitialized());
}

TEST_F(MaxSdkProviderTest, AStoredUserIdIsKept) {
    Engine::StoredSettings::SetString(MaxSdkProvider::MaxSdkUserIdKey, "player-7");
    // The user id is handed over before InitializeSDK returns, so the task can be dropped and no
    // frame is needed before the check.
    max.InitializeSDK(parameter, false, {}).Forget();
    EXPECT_EQ(Ads().Calls("SetUserId"), std::vector<std::string>{"SetUserId(player-7)"});
}

TEST_F(MaxSdkProviderTest, AFailedStartIsLoggedAndLeavesItUninitialised) {
    auto start = max.InitializeSDK(parameter, false, {});
    services.Ads->CompleteInitialization(false);
    // A failed report does not end the task, it stays pending. A caller that awaits it needs a
    // time limit or a cancellation of its own.
    Step(3);
    EXPECT_FALSE(start.IsDone());
    EXPECT_FALSE(max.IsInitialized());
    EXPECT_TRUE(log.Contains("Failed to init MaxSDK"));
}

TEST_F(MaxSdkProviderTest, LoadsAskedForBeforeTheStartHappenWhenItReportsAndNoAdsKeepsOnlyRewarded) {
    for (bool noAds : {false, true}) {
        Engine::Runtime::Reset();
        // Each round needs empty recorders, or the loads of the first round would show up in the
        // list of the second.
        services = RecordingServices();
        services.Install();
        MaxSdkProvider provider;
        provider.InitializeSDK(parameter, noAds, {}).Forget();
        provider.LoadAds();
        EXPECT_EQ(Ads().Count("LoadInterstitial") + Ads().Count("LoadRewardedAd"), 0);
        // The loads happen inside this call: no frame runs between the report and the checks
        // below.
        services.Ads->CompleteInitialization(true);
        const std::vector<std::string> expected =
            noAds ? std::vector<std::string>{"LoadRewardedAd(rv)"}
                  : std::vector<std::string>{"LoadInterstitial(inter)", "LoadRewardedAd(rv)",
                                             "CreateBanner(banner, bottom_center)"};
        std::vector<std::string> loads;
        for (const auto& call : Ads().Calls())
            if (call.starts_with("Load") || call.starts_with("CreateBanner")) loads.push_back(call);
        EXPECT_EQ(loads, expected) << noAds;
        EXPECT_TRUE(log.Contains("LoadAds was called before initialized")) << noAds;
    }
}

TEST_F(MaxSdkProviderTest, AStartRunAgainSubscribesItsHandlerOnce) {
    max.InitializeSDK(parameter, false, {}).Forget();
    max.InitializeSDK(parameter, false, {}).Forget();
    // Both starts share one subscription, so the single report below loads the interstitial once
    // and not twice.
    EXPECT_EQ(services.Ads->Events().SdkInitialized.Count(), 1u);
    max.LoadAds();
    services.Ads->CompleteInitialization(true);
    EXPECT_EQ(Ads().Count("LoadInterstitial"), 1);
}

}  // namespace
