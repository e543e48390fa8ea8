#include "QuillfenTeamKo7/Scripts/Runtime/Integration/ByteBrewSDKProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/PrefsWrapper.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Game::PrefsWrapper;
using QuillfenTeamKo7::Integration::ByteBrewSDKProvider;
using Key = QuillfenTeamKo7::Integration::ByteBrewSDKProvider::RemoteConfigKey;

// Members are destroyed in reverse order, so the provider goes before the services it was given to
// report to.
class ByteBrewSDKProviderTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        services.Install();
    }
    void TearDown() override {
        // The development build setting is static and outlives the fixture, so a test that forces
        // it would otherwise change what the next test reads.
        Engine::Application::SetDevelopmentBuildForTests(std::nullopt);
        KitTest::TearDown();
    }

    Services::ServiceRecorder& GA() { return services.GameAnalytics->Recorder(); }

    RecordingServices services;
    ByteBrewSDKProvider provider;
};

// The expected texts come from three sources: iTimer has a remote value and answers 30,
// iStartTimer has none and answers its default 45, and jamstcoin answers with nothing although the
// service holds 5, because that key is never asked. The recorded iTimer call still shows 45, as
// the default is passed along whether or not it is used.
TEST_F(ByteBrewSDKProviderTest, RemoteValuesFallBackToTheirDefaultsAndKeysWithoutOneAreNeverAsked) {
    services.GameAnalytics->Remote = {{"iTimer", "30"}, {"jamstcoin", "5"}};
    struct Case {
        Key Asked;
        const char* Expected;
    };
    const Case cases[] = {
        {Key::abkey, ""},    {Key::iStartLevel, "9"}, {Key::iStartTimer, "45"}, {Key::iRvTimer, "45"},
        {Key::iTimer, "30"}, {Key::review_lv, "8"},   {Key::jamstcoin, ""},     {Key::lvptn, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(provider.GetRemoteValue(c.Asked), c.Expected) << ByteBrewSDKProvider::RemoteConfigKeyName(c.Asked);
    // Only the keys with a default reach the service, each with its default.
    EXPECT_EQ(GA().Calls("GetRemoteValue"),
              (std::vector<std::string>{"GetRemoteValue(abkey, )", "GetRemoteValue(iStartLevel, 9)",
                                        "GetRemoteValue(iStartTimer, 45)", "GetRemoteValue(iRvTimer, 45)",
                                        "GetRemoteValue(iTimer, 45)", "GetRemoteValue(review_lv, 8)"}));
}

// Overrides are accepted before the build kind is set, because the build is looked at when a value
// is read and not when the override is stored. The same provider therefore answers 21 in a
// development build and the service's 3 outside one, with the override still held.
TEST_F(ByteBrewSDKProviderTest, OverridesWinOnlyInADevelopmentBuild) {
    services.GameAnalytics->Remote = {{"iStartLevel", "3"}};
    provider.SetRemoteDebugValue(Key::iStartLevel, "20");
    provider.SetRemoteDebugValue(Key::jamstcoin, "7");
    provider.SetRemoteDebugValue(Key::iStartLevel, "21");  // replaces the earlier one

    Engine::Application::SetDevelopmentBuildForTests(true);
    EXPECT_EQ(provider.GetRemoteValue(Key::iStartLevel), "21");
    // An override also serves a key that has no default and is never asked of the service.
    EXPECT_EQ(provider.GetRemoteValue(Key::jamstcoin), "7");
    Engine::Application::SetDevelopmentBuildForTests(false);
    EXPECT_EQ(provider.GetRemoteValue(Key::iStartLevel), "3");
    EXPECT_EQ(provider.GetRemoteValue(Key::jamstcoin), "");
}

// A number is taken only if the whole text is one: a sign and outer white space are allowed, but
// "1 2" and "4.5" give 0 and not their leading digits. 2147483647 is the largest 32-bit int and
// still parses, while 99999999999 does not fit and gives 0 instead of a wrapped or clamped value.
TEST_F(ByteBrewSDKProviderTest, WholeNumberValuesParseWithSignAndSpacesAndAnythingElseIsZero) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {" -3 ", -3},
        {"+7", 7},
        {"\t42\n", 42},
        {"4.5", 0},
        {"abc", 0},
        {"", 0},
        {"1 2", 0},
        {"+-1", 0},
        {"99999999999", 0},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases) {
        services.GameAnalytics->Remote["iStartLevel"] = text;
        EXPECT_EQ(provider.GetInterstitialStartLevel(), expected) << '"' << text << '"';
    }
    // Three different values show that each getter reads its own key; equal ones would hide a
    // mix-up.
    services.GameAnalytics->Remote = {{"iStartTimer", "1"}, {"iRvTimer", "2"}, {"iTimer", "3"}};
    EXPECT_EQ(provider.GetInterstitialStartTimer(), 1);
    EXPECT_EQ(provider.GetInterstitialRvTimer(), 2);
    EXPECT_EQ(provider.GetInterstitialTimer(), 3);
}

// The stored time changes only when the running five seconds are full, so up to that much play is
// not yet in the settings at a given moment.
TEST_F(ByteBrewSDKProviderTest, ThePlayTimeIsStoredEveryFiveSecondsOfScaledTimeWithoutCarryingTheExcess) {
    // 1/64 is a power of two and adds up without rounding. With a step such as 1/60 the sum could
    // land just under 5 and move a write by one frame.
    driver.SetFrameTime(1.0 / 64.0);  // exact sums: 5 s is 320 frames
    provider.InitializeSDK(false);
    std::vector<int> writes;
    // Comparing with the last stored value finds the frame of each write without a hook in the
    // provider.
    float last = PrefsWrapper::GetPlayTime();
    for (int frame = 1; frame <= 960; ++frame) {
        Step();
        if (PrefsWrapper::GetPlayTime() != last) {
            writes.push_back(frame);
            last = PrefsWrapper::GetPlayTime();
        }
    }
    EXPECT_EQ(writes, (std::vector<int>{320, 640, 960}));
    EXPECT_FLOAT_EQ(last, 15.0f);

    // A long frame that passes 5 s writes once and starts the next five seconds from 0, not from the excess.
    ByteBrewSDKProvider other;
    // The first part left 15 s in the settings, and the second part expects to begin at 0. The
    // services have to be installed again after the reset and before the new provider starts.
    Engine::Runtime::Reset();
    services.Install();
    other.InitializeSDK(false);
    driver.SetFrameTime(0.125);
    Step(39);  // 4.875 s
    EXPECT_FLOAT_EQ(PrefsWrapper::GetPlayTime(), 0.0f);
    // 4.875 + 0.3125 = 5.1875, so this frame oversteps the mark by 0.1875 s. The whole sum is
    // stored, so no play time is lost; only the counter towards the next write goes back to 0.
    driver.SetFrameTime(0.3125);
    Step();
    EXPECT_FLOAT_EQ(PrefsWrapper::GetPlayTime(), 5.1875f);
    driver.SetFrameTime(0.125);
    // 39 frames give 4.875 s. With 0.1875 carried over that would be 5.0625 and a write; from 0 it
    // takes the 40th frame, which stores 5.1875 + 5 = 10.1875.
    Step(39);  // the carried excess would have reached 5 s here
    EXPECT_FLOAT_EQ(PrefsWrapper::GetPlayTime(), 5.1875f);
    Step();
    EXPECT_FLOAT_EQ(PrefsWrapper::GetPlayTime(), 10.1875f);
}

TEST_F(ByteBrewSDKProviderTest, ThePlayTimeGoesOnFromTheLastLaunchAndStandsWhileTheGameIsPaused) {
    driver.SetFrameTime(1.0 / 64.0);
    // The stored time has to be set before InitializeSDK, as the provider goes on from it.
    PrefsWrapper::SetPlayTime(120.0f);
    provider.InitializeSDK(false);
    Engine::Time::SetTimeScale(0);
    Step(30);
    EXPECT_FLOAT_EQ(provider.PlayTime(), 120.0f);
    Engine::Time::SetTimeScale(1);
    // 32 frames of 1/64 s add 0.5 s. That is too little for a write, so 120.5 in the status event
    // shows that events report the running time and not the stored one.
    Step(32);
    provider.LevelStart("Level", 1);
    provider.LevelComplete("Level", "1", 12);
    const auto status = GA().Calls("CustomEvent");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NE(status[0].find("Playtime=120.5,"), std::string::npos) << status[0];
}

// The total goes up for both modes, 1 and then 2, while the level total stays at 0 until a start
// in mode "Level". The progression event is sent for either mode.
TEST_F(ByteBrewSDKProviderTest, LevelStartsCountEveryModeAndLevelsOnlyInModeLevel) {
    provider.LevelStart("Tournament", 3);
    EXPECT_EQ(PrefsWrapper::GetTotalPlayCount(), 1);
    EXPECT_EQ(PrefsWrapper::GetTotalLevelPlayCount(), 0);
    provider.LevelStart("Level", 4);
    EXPECT_EQ(PrefsWrapper::GetTotalPlayCount(), 2);
    EXPECT_EQ(PrefsWrapper::GetTotalLevelPlayCount(), 1);
    EXPECT_EQ(GA().Calls("ProgressionEvent"), (std::vector<std::string>{"ProgressionEvent(Started, Tournament, 3)",
                                                                        "ProgressionEvent(Started, Level, 4)"}));
}

// Failing, retrying and completing each send their own event first and a LevelSTATUS after it,
// which differs only in endReason. Expanding sends no status, because the level has not ended.
TEST_F(ByteBrewSDKProviderTest, LevelEventsAndTheirStatusCarryTheirParametersInOrder) {
    provider.LevelStart("Level", 7);
    // Clearing drops the recorded start but not the stored counts, which is why the statuses still
    // say totalLevelsPlayed=1.
    GA().Clear();
    provider.LevelFailed("Level", "7", "StockFull");
    provider.LevelRetry("Level", "7");
    provider.LevelExpand("Level", "7");
    provider.LevelComplete("Level", "7", 12);
    const std::string status =
        "playerLevel=7, levelID=7, CurrencyBalanceNAME=, Playtime=0, levelDifficulty=, levelType=Level, "
        "totalLevelsPlayed=1, totalLevelsTypePlayed=1, endReason=";
    EXPECT_EQ(GA().Calls(), (std::vector<std::string>{
                                "ProgressionEventText(Failed, Level, 7, StockFull)",
                                "CustomEvent(LevelSTATUS, " + status + "StockFull)",
                                "CustomEvent(level_retry, mode=Level, level=7)",
                                "CustomEvent(LevelSTATUS, " + status + "retry)",
                                "CustomEvent(level_expand, mode=Level, level=7)",
                                "ProgressionEventFloat(Completed, Level, 7, 12)",
                                "CustomEvent(LevelSTATUS, " + status + "win)",
                            }));
}

// Numbers given as event parameters are turned into text, but the daily gift has a single value
// and goes out as a float event, which the recorder prints as 4.
TEST_F(ByteBrewSDKProviderTest, OtherEventsFormTheirParametersAsTexts) {
    provider.StarRating("Level", "2", 3);
    provider.UseCoins(50, "hint");
    provider.GiveRewards("coin", 100, "daily");
    provider.ChangedProfileName();
    provider.PurchasedShopProduct("coin100");
    provider.GetDailyGift(4);
    EXPECT_EQ(GA().Calls(), (std::vector<std::string>{
                                "CustomEvent(star_rating, mode=Level, level=2, rating=3)",
                                "CustomEvent(use_coin, num=50, reason=hint)",
                                "CustomEvent(give_reward, reward_type=coin, num=100, reason=daily)",
                                "CustomEvent(changed_profile_name)",
                                "CustomEventText(purchased_shop, coin100)",
                                "CustomEventFloat(daily_gift, 4)",
                            }));
}

// Each display is sent twice, as an ad event and as a status event, and both must carry the same
// replacement for a blank network or placement. The ad calls take no level, so the 5 comes from
// the level start above. The rewarded format is reported as "Reward".
TEST_F(ByteBrewSDKProviderTest, AnAdWithoutNetworkOrPlacementIsReportedAsUnknown) {
    provider.LevelStart("Level", 5);
    GA().Clear();
    provider.AdInterDisplay({"inter-1", Services::AdMediation::AdFormat::Interstitial, "", "", 0.0125});
    provider.AdRewardDisplay({"rv-1", Services::AdMediation::AdFormat::Rewarded, "Net", "shop", 0.5});
    EXPECT_EQ(GA().Calls(),
              (std::vector<std::string>{
                  "AdEvent(Interstitial, unknown, inter-1, unknown, 0.0125)",
                  "CustomEvent(adImpressionSTATUS, playerLevel=5, LevelNumber=5, CurrencyBalanceNAME=, Playtime=0, "
                  "eCPM=, revenue=0.0125, network=unknown, location=unknown, adCount=, adTypeCount=, "
                  "type=Interstitial, Status=Show)",
                  "AdEvent(Reward, Net, rv-1, shop, 0.5)",
                  "CustomEvent(adImpressionSTATUS, playerLevel=5, LevelNumber=5, CurrencyBalanceNAME=, Playtime=0, "
                  "eCPM=, revenue=0.5, network=Net, location=shop, adCount=, adTypeCount=, type=Reward, "
                  "Status=Show)",
              }));
}

// Readiness is polled by frame: five frames with the service unfinished request nothing, and the
// first frame after it finishes makes the one request. The callback runs for each update, so a
// handler must bear being called more than once.
TEST_F(ByteBrewSDKProviderTest, TheRemoteConfigurationIsRequestedOnceTheServiceIsReadyAndEveryUpdateIsPassedOn) {
    int updates = 0;
    provider.OnInitializedLazy = [&updates] { ++updates; };
    provider.InitializeSDK(true);
    Step(5);
    EXPECT_EQ(GA().Count("RequestRemoteConfig"), 0);
    services.GameAnalytics->bFinished = true;
    Step();
    EXPECT_EQ(GA().Count("RequestRemoteConfig"), 1);
    services.GameAnalytics->UpdateRemoteConfig();
    services.GameAnalytics->UpdateRemoteConfig();
    EXPECT_EQ(updates, 2);
    // A second start starts nothing again.
    provider.InitializeSDK(true);
    Step(2);
    EXPECT_EQ(GA().Count("Initialize"), 1);
    EXPECT_EQ(GA().Count("RequestRemoteConfig"), 1);
}

}  // namespace
