/*
 * Compares the exact calls that the static Analytics functions make on two recording services. The
 * fixture brings the mobile service up first, then merges both recordings into one list ordered by
 * sequence number, so a test checks content and order across the services together. Expected
 * entries are plain strings marked GA or MA. Analytics keeps state between calls, such as the
 * count of levels played, so the order of calls within a test matters, while Clear empties only
 * the recordings.
 */
#include "_Game/Scripts/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "_Game/Support/GameTest.h"

namespace {

using Game::Analytics;
using Game::GameMode;
using QuillfenTeamKo7::Integration::SDKProvider;

class AnalyticsTest : public GameTest {
protected:
    // Install comes before the first use of the provider, so that the start-up runs against the
    // recording services.
    void SetUp() override {
        GameTest::SetUp();
        services.Install();
        // The mobile analytics ready, as after the start-up.
        auto ready = SDKProvider::Instance().Firebase().InitializeSDK(true, {});
        // InitializeSDK above waits for this check; the step after it lets the waiting task resume
        // and finish.
        services.MobileAnalytics->FinishDependencyCheck();
        Step();
        ASSERT_TRUE(ready.IsDone());
        // Drops the calls made by the start-up itself, which would otherwise appear in the first
        // Sent of a test.
        services.MobileAnalytics->Recorder().Clear();
    }

    // Both services' calls, in the order they were made, each marked with its service.
    std::vector<std::string> Sent() const {
        // Pairs of sequence number and text, so a plain sort puts the calls of both services in
        // the order they were made.
        std::vector<std::pair<uint64_t, std::string>> all;
        // Reading a remote value is a query and not a report, so it is left out and the expected
        // lists need not mention it.
        for (const auto& e : services.GameAnalytics->Recorder().Entries())
            if (e.Call != "GetRemoteValue") all.emplace_back(e.Sequence, "GA " + Text(e));
        for (const auto& e : services.MobileAnalytics->Recorder().Entries())
            all.emplace_back(e.Sequence, "MA " + Text(e));
        std::sort(all.begin(), all.end());
        std::vector<std::string> out;
        for (auto& [seq, text] : all) out.push_back(text);
        return out;
    }
    // Writes an entry as a call, for example LogEvent(level_start, mode=Level, level=7); the
    // separator is put before each argument except the first.
    static std::string Text(const Services::ServiceRecorder::Entry& e) {
        std::string text = e.Call + "(";
        for (size_t i = 0; i < e.Args.size(); ++i) text += (i ? ", " : "") + e.Args[i];
        return text + ")";
    }
    void Clear() {
        services.GameAnalytics->Recorder().Clear();
        services.MobileAnalytics->Recorder().Clear();
    }

    RecordingServices services;
};

// The status event expected after one LevelStart at level 7; only the end reason differs between
// the cases. Both totals stay at 1 because none of the cases starts another level.
std::string Status(const char* endReason) {
    return std::string(
               "GA CustomEvent(LevelSTATUS, playerLevel=7, levelID=7, CurrencyBalanceNAME=, Playtime=0, "
               "levelDifficulty=, levelType=Level, totalLevelsPlayed=1, totalLevelsTypePlayed=1, endReason=") +
           endReason + ")";
}

TEST_F(AnalyticsTest, EachLevelHappeningReachesTheGameAnalyticsFirstThenTheMobileAnalytics) {
    // Starts the level once for all the cases below; the totals of 1 in Status rest on this single
    // call.
    Analytics::LevelStart(GameMode::Level, 7);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GA ProgressionEvent(Started, Level, 7)",
                                                "MA LogEvent(level_start, mode=Level, level=7)"}));
    struct Case {
        const char* Name;
        std::function<void()> Happening;
        std::vector<std::string> Expected;
    };
    // The win's 12.5 seconds become 12, as halves go to the even number. Expand sends no status
    // event, since the level goes on. An exit looks like a retry to the game analytics, and only
    // the mobile analytics hears level_exit.
    const Case cases[] = {
        {"win",
         [] { Analytics::LevelComplete(GameMode::Level, 7, 1, 12.5f); },
         {"GA ProgressionEventFloat(Completed, Level, 7, 12)", Status("win"),
          "MA LogEvent(level_complete, mode=Level, level=7, star_rating=1i, time=12i)"}},
        {"full stock",
         [] { Analytics::LevelFailed(GameMode::Level, 7, "StockFull"); },
         {"GA ProgressionEventText(Failed, Level, 7, StockFull)", Status("StockFull"),
          "MA LogEvent(level_failed, mode=Level, level=7, reason=StockFull)"}},
        {"retry",
         [] { Analytics::LevelRetry(GameMode::Level, 7); },
         {"GA CustomEvent(level_retry, mode=Level, level=7)", Status("retry"),
          "MA LogEvent(level_retry, mode=Level, level=7)"}},
        {"expand",
         [] { Analytics::LevelExpand(GameMode::Level, 7); },
         {"GA CustomEvent(level_expand, mode=Level, level=7)", "MA LogEvent(level_expand, mode=Level, level=7)"}},
        {"exit",
         [] { Analytics::LevelExit(GameMode::Level, 7); },
         {"GA CustomEvent(level_retry, mode=Level, level=7)", Status("retry"),
          "MA LogEvent(level_exit, mode=Level, level=7)"}},
    };
    for (const auto& c : cases) {
        Clear();
        c.Happening();
        EXPECT_EQ(Sent(), c.Expected) << c.Name;
    }
}

// Ties tell this rounding from the usual one: 12.5 gives 12 where rounding halves up gives 13,
// while 13.5 gives 14 either way. -2.5 gives -2, and 13.49 and 59.6 go to the nearest number.
TEST_F(AnalyticsTest, TheScoreIsThePlayTimeRoundedHalvesToEven) {
    const std::pair<float, int> cases[] = {{12.5f, 12}, {13.5f, 14}, {13.49f, 13}, {-2.5f, -2}, {0.5f, 0}, {59.6f, 60}};
    for (const auto& [playTime, score] : cases) {
        EXPECT_EQ(Analytics::ScoreOf(playTime), score) << playTime;
        Clear();
        Analytics::LevelComplete(GameMode::Level, 3, 1, playTime);
        const auto sent = Sent();
        // Stops here if a call is missing, as the indexes below would run past the end. The order
        // is progression, status, mobile event.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0], "GA ProgressionEventFloat(Completed, Level, 3, " + std::to_string(score) + ")");
        // The closing "i)" pins the end of the number, so an expected 12 does not match a sent
        // 120.
        EXPECT_NE(sent[2].find("time=" + std::to_string(score) + "i)"), std::string::npos) << sent[2];
    }
}

// No level is started here, so use_item carries level 0 and mode Level. The full list is compared,
// so a call to the mobile analytics from one of these reports would fail the test.
TEST_F(AnalyticsTest, EconomyAndShopReportsUseLowerCaseNamesAndTheUntouchedStatics) {
    Analytics::UseItem(Game::ItemType::Hint);
    Analytics::GiveRewards(Game::RewardType::UnlimitedBoosterWrecker, 2, "shop");
    Analytics::PurchasedShopRvsProduct(Analytics::ShopRVsProduct::Coin100);
    Analytics::UseCoin(30, "hint");
    Analytics::GiveCoin(40, "win");
    Analytics::GetDailyGift(3);
    Analytics::AdReceiveReward("shop_coin");
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "GA CustomEvent(use_item, item_type=hint, mode=Level, level=0)",
                          "GA CustomEvent(give_reward, reward_type=unlimitedboosterwrecker, num=2, reason=shop)",
                          "GA CustomEventText(purchased_shop, coin100)",
                          "GA CustomEvent(use_coin, num=30, reason=hint)",
                          "GA CustomEvent(give_coin, num=40, reason=win)",
                          "GA CustomEventFloat(daily_gift, 3)",
                          "GA CustomEvent(ad_receive_reward, name=shop_coin)",
                      }));
}

}  // namespace
