// The coin balance, rewards, the shop's day and the hint item, checked against what was saved (read back after a
// restart) and what was reported to the game analytics.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/ArgumentOutOfRangeException.h"
#include "Engine/DateTime.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "_Game/Scripts/CoinUtils.h"
#include "_Game/Scripts/ItemUtils.h"
#include "_Game/Scripts/RewardUtils.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/ItemDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveFilesTest.h"
#include "_Game/Scripts/ShopUtils.h"

namespace {

using Engine::ArgumentOutOfRangeException;
using Engine::DateTime;
using Game::CoinUtils;
using Game::ItemType;
using Game::ItemUtils;
using Game::RewardItem;
using Game::RewardType;
using Game::RewardUtils;
using Game::ShopUtils;

// Gives each test empty save files and recorded analytics, so a test can compare the balance in
// memory, the files and the events.
class EconomyTest : public SaveFilesTest {
protected:
    void SetUp() override {
        SaveFilesTest::SetUp();
        services.Install();
    }
    void TearDown() override {
        // The shop test's clock reads a local variable by reference, so it must be dropped before
        // anything asks for the time after that test.
        DateTime::SetUtcClock({});
        SaveFilesTest::TearDown();
    }

    // The game-analytics events sent so far, then forgotten.
    std::vector<std::string> Sent() {
        // The calls are copied out before the clear, so each use sees only the events since the
        // one before.
        auto calls = services.GameAnalytics->Recorder().Calls("CustomEvent");
        services.GameAnalytics->Recorder().Clear();
        return calls;
    }
    // What the saved files hold, as a new run reads them.
    int SavedCoin() {
        // Restarting makes the next read come from the files, not from memory. The services are
        // installed again so that later events are still recorded.
        Restart();
        services.Install();
        return CoinUtils::GetCoin();
    }
    int SavedHints() {
        Restart();
        services.Install();
        return ItemUtils::GetItemNum(ItemType::Hint);
    }

    RecordingServices services;
};

TEST_F(EconomyTest, SaveCoinSavesAndReportsOnlyRealChanges) {
    // With no file yet the balance is the default of 300.
    EXPECT_EQ(CoinUtils::GetCoin(), 300);
    // Saving the balance already held sends no event and does not even create a file.
    CoinUtils::SaveCoin(300, "same");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(SaveFolderFiles().empty());

    CoinUtils::SaveCoin(250, "hint");
    // The sign of the change picks the event name and the amount is always positive: 300 to 250 is
    // use_coin 50, while 250 to 400 below is give_coin 150.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CustomEvent(use_coin, num=50, reason=hint)"}));
    EXPECT_EQ(SavedCoin(), 250);
    CoinUtils::SaveCoin(400, "win");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CustomEvent(give_coin, num=150, reason=win)"}));
    EXPECT_EQ(SavedCoin(), 400);
}

// A change wider than a balance can hold is reported at the largest amount, not wrapped into a negative one; and
// coins granted past the largest balance stop there.
TEST_F(EconomyTest, CoinAmountsThatWouldOverflowAreClamped) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    // A negative balance is accepted, which makes the next change 2147483647 + 10, more than 32
    // bits can hold.
    CoinUtils::SaveCoin(-10, "debt");
    Sent();
    CoinUtils::SaveCoin(most, "jackpot");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CustomEvent(give_coin, num=2147483647, reason=jackpot)"}));

    CoinUtils::SaveCoin(most - 5, "spend");
    Sent();
    // Only 5 below the limit, so a gift of 100 stops at the limit.
    RewardUtils::GiveReward(RewardItem(RewardType::Coin, 100), "gift");
    EXPECT_EQ(SavedCoin(), most);

    // A new player already has 5 hints, so this sum would overflow as well.
    ItemUtils::GiveItem(ItemType::Hint, most);
    EXPECT_EQ(SavedHints(), most);
}

TEST_F(EconomyTest, RewardsOfCoinsAndHintsAreGrantedSavedAndReported) {
    RewardUtils::GiveReward(RewardItem(RewardType::Coin, 10), "daily");
    // A reward sends this one event only; the balance change does not add a give_coin event of its
    // own.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CustomEvent(give_reward, reward_type=coin, num=10, reason=daily)"}));
    EXPECT_EQ(SavedCoin(), 310);
    RewardUtils::GiveReward(RewardItem(RewardType::Hint, 2), "daily");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CustomEvent(give_reward, reward_type=hint, num=2, reason=daily)"}));
    // The 5 hints a player starts with plus the 2 granted.
    EXPECT_EQ(SavedHints(), 7);
}

TEST_F(EconomyTest, RewardsThatCannotBeGrantedChangeAndReportNothing) {
    try {
        // The amount is checked before the type, so a ticket with amount 0 reports the amount.
        // With amount 1 the same type gets as far as the type check and is refused there.
        RewardUtils::GiveReward(RewardItem(RewardType::Ticket, 0), "x");
        FAIL() << "no error";
    } catch (const Game::RewardAmountError& e) {
        EXPECT_STREQ(e.what(), "Reward amount is 0 or less. type=Ticket");
    }
    EXPECT_THROW(RewardUtils::GiveReward(RewardItem(RewardType::Ticket, 1), "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(RewardUtils::GiveReward(RewardItem(RewardType::Coin, -3), "x"), Game::RewardAmountError);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(SaveFolderFiles().empty());

    // A list stops at its first bad item; the ones before it stay granted.
    EXPECT_THROW(RewardUtils::GiveAndSaveRewards({RewardItem(RewardType::Coin, 10), RewardItem(RewardType::Hint, 0),
                                                  RewardItem(RewardType::Coin, 5)},
                                                 "chest"),
                 Game::RewardAmountError);
    // Only the first 10 coins went through: the balance is 310, not 315, because the coins after
    // the bad hint are never reached.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(SavedCoin(), 310);
    EXPECT_EQ(SavedHints(), 5);
}

// The count is used down to zero and no further: a use at zero is refused with a warning and nothing is saved.
TEST_F(EconomyTest, UsingHintsStopsAtZero) {
    // The second argument decides whether the use is reported; the count drops either way. One
    // reported use and four silent ones take the starting 5 to 0.
    ItemUtils::UseItem(ItemType::Hint, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CustomEvent(use_item, item_type=hint, mode=Level, level=0)"}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ItemUtils::UseItem(ItemType::Hint, false));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SavedHints(), 0);

    // Reporting is asked for here, yet a refused use sends no event.
    EXPECT_FALSE(ItemUtils::UseItem(ItemType::Hint, true));
    EXPECT_TRUE(log.Contains("No hint left to use"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SavedHints(), 0);
}

TEST_F(EconomyTest, TheHintItemRefusesOtherTypesAndNonPositiveCounts) {
    // Turns the exception into "parameter=value", so one comparison covers both which argument was
    // refused and what it held. Another exception type is not caught and fails the test.
    auto paramOf = [](auto call) {
        try {
            call();
        } catch (const ArgumentOutOfRangeException& e) {
            return e.ParamName() + "=" + e.ActualValue();
        }
        return std::string("no error");
    };
    EXPECT_EQ(paramOf([] { ItemUtils::GetItemNum(ItemType::None); }), "itemType=None");
    EXPECT_EQ(paramOf([] { ItemUtils::UseItem(ItemType::None, true); }), "itemType=None");
    EXPECT_EQ(paramOf([] { ItemUtils::IsUnlocked(ItemType::None, 10); }), "itemType=None");
    EXPECT_EQ(paramOf([] { ItemUtils::GetRequiredCoinNum(ItemType::None); }), "itemType=None");
    // The count is checked before the type.
    EXPECT_EQ(paramOf([] { ItemUtils::GiveItem(ItemType::None, 0); }), "num=0");
    EXPECT_EQ(paramOf([] { ItemUtils::GiveItem(ItemType::Hint, -2); }), "num=-2");
    EXPECT_EQ(paramOf([] { ItemUtils::GiveItem(ItemType::None, 1); }), "itemType=None");
    EXPECT_TRUE(SaveFolderFiles().empty());

    // The hint unlocks at level 3 itself, not after it.
    EXPECT_FALSE(ItemUtils::IsUnlocked(ItemType::Hint, 2));
    EXPECT_TRUE(ItemUtils::IsUnlocked(ItemType::Hint, 3));
    EXPECT_EQ(ItemUtils::GetRequiredCoinNum(ItemType::Hint), 30);
    // Unlike the calls above, the price lookup takes None and gives a price without throwing.
    EXPECT_EQ(ItemUtils::GetCoinPrice(ItemType::None), 290);
}

// The shop's day turns at 05:00 local time.
TEST_F(EconomyTest, TheShopDayTurnsAtFiveInTheMorning) {
    DateTime now(2026, 12, 27, 4, 59);
    // The clock reads the variable itself, so assigning to it below moves the time without
    // installing a new clock.
    DateTime::SetUtcClock([&now] { return now; });
    EXPECT_TRUE(ShopUtils::IsDayOverFromLastLogin());  // never visited

    ShopUtils::SaveLastLoginTime();
    EXPECT_EQ(ShopUtils::GetLastLoginTime(), DateTime(2026, 12, 27, 4, 59));
    // A visit at 04:59 still belongs to the day before, so that day ends one minute later, at
    // 05:00.
    EXPECT_FALSE(ShopUtils::IsDayOverFromLastLogin());
    now = DateTime(2026, 12, 27, 5, 0);
    EXPECT_TRUE(ShopUtils::IsDayOverFromLastLogin());

    ShopUtils::SaveLastLoginTime();
    // A visit at 05:00 sharp opens a new shop day, which lasts until 04:59:59 the next morning.
    // The boundary is the hour of the day, not the time since the visit.
    now = DateTime(2026, 12, 28, 4, 59, 59);
    EXPECT_FALSE(ShopUtils::IsDayOverFromLastLogin());
    now = DateTime(2026, 12, 28, 5, 0);
    EXPECT_TRUE(ShopUtils::IsDayOverFromLastLogin());

    Restart();
    // The second visit's time is read back from storage after the restart.
    EXPECT_EQ(ShopUtils::GetLastLoginTime(), DateTime(2026, 12, 27, 5, 0));
}

}  // namespace
