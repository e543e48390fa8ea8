// The debug console's options: what each one changes, what it saves and what it leaves in memory only, the wipe
// of every saved thing while a scene still holds the records, and the A/B key as the console shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Debug/ConsoleOptions.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "_Game/Scripts/Debug/DebugOptions.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/ItemDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SavaDataInitializer.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Support/GameTest.h"

namespace {

using Game::DebugOptions;
using Game::SaveData::CoinData;
using Game::SaveData::CoinDataSaver;
using Game::SaveData::ItemData;
using Game::SaveData::ItemDataSaver;
using Game::SaveData::PlayerData;
using Game::SaveData::PlayerDataSaver;
using Key = DebugOptions::RemoteConfigKey;

// A record as it stands in its file, not as the game holds it in memory.
template <class T>
T Saved() {
    return Game::SaveData::SaveData::Load<T>(T::SaveKey, T{});
}

class DebugOptionsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Game::SaveData::SavaDataInitializer::Initialize();
        DebugOptions::Install();
        options = DebugOptions::Current();
    }
    void TearDown() override {
        Engine::Application::SetDevelopmentBuildForTests(std::nullopt);
        GameTest::TearDown();
    }
    DebugOptions* options = nullptr;
};

TEST_F(DebugOptionsTest, GiftsAddUpAndAreSavedAtOnce) {
    options->GiveCoins();
    options->GiveCoins();
    EXPECT_EQ(CoinDataSaver::Instance().Data().Coin, 2300);
    EXPECT_EQ(Saved<CoinData>().Coin, 2300);
    options->GiveItems();
    EXPECT_EQ(Saved<ItemData>().ItemHintNum, 15);
}

TEST_F(DebugOptionsTest, LevelsChangeThePlayerInMemoryOnly) {
    PlayerDataSaver::Instance().Data().Level = 3;
    PlayerDataSaver::Instance().Save();
    options->SetLevel(10);
    options->SetCheckedLevel(4);
    EXPECT_EQ(PlayerDataSaver::Instance().Data().Level, 10);
    EXPECT_EQ(options->CheckedLevel(), 4);
    // Quitting now keeps the old level; the next save of the record keeps the new one.
    EXPECT_EQ(Saved<PlayerData>().Level, 3);
    PlayerDataSaver::Instance().Save();
    EXPECT_EQ(Saved<PlayerData>().Level, 10);
    EXPECT_EQ(Saved<PlayerData>().HomePuzzleCheckedLevel, 4);
}

TEST_F(DebugOptionsTest, TheLanguageIsTheTextTablesDebugLanguage) {
    options->SetLanguage(Engine::SystemLanguage::Japanese);
    EXPECT_EQ(QuillfenTeamKo7::LocalizationManager::Instance().GetDebugLanguage(), Engine::SystemLanguage::Japanese);
    EXPECT_EQ(options->Language(), Engine::SystemLanguage::Japanese);
}

// A screen or the level flow may hold a record across the wipe: it must read the defaults, not freed memory, and
// what it saves afterwards must land in a fresh file.
TEST_F(DebugOptionsTest, AResetWipesEverythingWhileHeldRecordsStayValid) {
    PlayerData& player = PlayerDataSaver::Instance().Data();
    CoinData& coins = CoinDataSaver::Instance().Data();
    player.Level = 12;
    PlayerDataSaver::Instance().Save();
    options->GiveCoins();
    Engine::StoredSettings::SetInt("play_time", 40);

    options->Reset();

    EXPECT_FALSE(Engine::StoredSettings::HasKey("play_time"));
    EXPECT_FALSE(PlayerDataSaver::Instance().Exists());
    EXPECT_FALSE(CoinDataSaver::Instance().Exists());
    EXPECT_EQ(player.Level, 1);
    EXPECT_EQ(coins.Coin, 300);
    EXPECT_EQ(&PlayerDataSaver::Instance().Data(), &player);
    EXPECT_EQ(ItemDataSaver::Instance().Data().ItemHintNum, 5);

    player.Level += 1;  // the next clear, as the level flow does it
    PlayerDataSaver::Instance().Save();
    EXPECT_EQ(Saved<PlayerData>().Level, 2);
}

TEST_F(DebugOptionsTest, TheAbKeyIsAMemberNameOrNumberAndAbkeyOtherwise) {
    struct Case {
        const char* Remote;
        Key Expected;
    } cases[] = {
        {"pack", Key::pack},   {"Pack", Key::abkey},
        {"", Key::abkey},      {"7", Key::pack},
        {"lvptn", Key::lvptn}, {"12", Key::lvptn},
        {"pack ", Key::abkey}, {"7x", Key::abkey},
        {"abkey", Key::abkey}, {"collection", Key::collection},
    };
    Engine::Application::SetDevelopmentBuildForTests(true);
    auto& remote = QuillfenTeamKo7::Integration::SDKProvider::Instance().ByteBrew();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("remote \"") + c.Remote + "\"");
        remote.SetRemoteDebugValue(Key::abkey, c.Remote);
        EXPECT_EQ(options->AbKey(), c.Expected);
    }
}

TEST_F(DebugOptionsTest, TheConsoleListsEveryMemberUnderItsCategoryInOrder) {
    const auto& containers = Engine::ConsoleOptions::Containers();
    ASSERT_EQ(containers.size(), 1u);
    std::vector<std::string> listed;
    for (const auto& o : containers[0].Options) listed.push_back(o.Category + "/" + o.Name);
    EXPECT_EQ(listed, (std::vector<std::string>{"Game/Level", "General/Language", "Home/CheckedLevel", "AB/AbKey",
                                                "General/Reload", "General/Restart", "General/Reset", "Game/GiveItems",
                                                "Game/GiveCoins", "AD/ShowReward", "AD/ShowMediation"}));
    EXPECT_EQ(Engine::ConsoleOptions::Categories(containers[0]),
              (std::vector<std::string>{"Game", "General", "Home", "AB", "AD"}));

    // Edits and buttons reach the same members.
    const Engine::ConsoleOption* level = Engine::ConsoleOptions::Find("Level");
    ASSERT_NE(level, nullptr);
    level->SetInt(9);
    EXPECT_EQ(options->Level(), 9);
    EXPECT_TRUE(Engine::ConsoleOptions::Invoke("GiveCoins"));
    EXPECT_EQ(Saved<CoinData>().Coin, 1300);
    EXPECT_FALSE(Engine::ConsoleOptions::Invoke("Level"));  // a value, not a button
    EXPECT_EQ(Engine::ConsoleOptions::Find("AbKey")->GetText(), "abkey");

    // Installing again (a second first scene in a run) lists the container once.
    DebugOptions::Install();
    EXPECT_EQ(Engine::ConsoleOptions::Containers().size(), 1u);
    EXPECT_EQ(DebugOptions::Current(), options);
}

}  // namespace

namespace {

using QuillfenTeamKo7::Integration::SDKParameter;
using QuillfenTeamKo7::Integration::SDKProvider;

// The test ads go to the hub's ad wrapper with the placement "debug"; closing one changes nothing.
TEST_F(DebugOptionsTest, TestAdsGoThroughTheAdWrapper) {
    RecordingServices services;
    services.Install();
    SDKParameter::MAXParameter parameter;
    parameter.rewardedAdUnitIdAndroid = "rv-1";
    SDKProvider::Instance().Max().InitializeSDK(parameter, false, {}).Forget();
    services.Ads->CompleteInitialization(true);
    services.Ads->Ready["rv-1"] = true;
    services.Ads->Recorder().Clear();

    EXPECT_TRUE(Engine::ConsoleOptions::Invoke("ShowReward"));
    EXPECT_EQ(services.Ads->Recorder().Calls("ShowRewardedAd"),
              std::vector<std::string>{"ShowRewardedAd(rv-1, debug, )"});
    EXPECT_TRUE(Engine::ConsoleOptions::Invoke("ShowMediation"));
    EXPECT_EQ(services.Ads->Recorder().Count("ShowMediationDebugger"), 1);
    const int coins = CoinDataSaver::Instance().Data().Coin;
    Step(5);
    EXPECT_EQ(CoinDataSaver::Instance().Data().Coin, coins);
}

}  // namespace
