// A player's first sessions, headless, from the start-up scene with a fresh data folder and the desktop stand-ins
// of the outside services: every tap is a pointer press and release on the item or the button the player sees.
// The player learns the first level from the tutorial, wins the first levels, fills the stock once and takes the
// bigger stock, fills it again and retries, turns the vibration off in the settings, closes the game and opens it
// again to go on at the saved level. What the saves hold and what the services were told is checked at the end.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/ComponentRegistry.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "GameSupport/GameFlow.h"
#include "Services/Haptics/Haptics.h"
#include "Services/Shared/ServiceLog.h"
#include "_Game/Scenes/Startup/Scripts/Startup.h"
#include "_Game/Scripts/SaveData/PlayerData.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Scripts/SaveData/SettingData.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UIStockFull.h"
#include "_Game/UI/Scripts/UIToggle.h"

using namespace Engine;
using Game::UIResult;
using Game::UISetting;
using Game::UIStockFull;
using Services::ServiceLog;

namespace {

class FirstPlayTest : public GameFlowTest {
protected:
    // The game as its process starts it: the first scene, then frames until the level flow plays.
    void Launch() {
        SceneManager::LoadNow(std::string(Game::Startup::Startup::SceneName));
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Flow()); }, 3000)) << "the game scene never opened";
    }
    // The process ends and a new one starts on the same data folder.
    void Restart() {
        Runtime::Reset();
        Services::Haptics::Haptics::SetCurrent(haptics);
        states.clear();
        Launch();
    }

    void WaitForDialog(const std::function<bool()>& shown) {
        ASSERT_TRUE(RunUntil(shown, 600)) << "the dialog never opened";
        Step(30);  // its opening
    }
    void WinTheLevel() {
        ASSERT_TRUE(PlayUntilTheGameStateEnds());
        ASSERT_EQ(Flow()->CurrentState(), State::Result);
        WaitForDialog([] { return UIResult::Instance()->Result() == UIResult::ResultType::Show; });
        Press(Button("UIResult/SafeArea/Window/NextButton"));
        ASSERT_TRUE(RunUntilState(State::LoadLevel, 60));
    }
    void FillTheStock() {
        for (int guard = 0; Flow()->CurrentState() != State::StockFull && guard < 4000; ++guard) PlayCarelessly();
        ASSERT_EQ(Flow()->CurrentState(), State::StockFull);
        WaitForDialog([] { return UIStockFull::Instance()->Result() == UIStockFull::ResultType::Show; });
    }
    int Level() const { return Flow()->GetLevelInfo().DisplayLevel(); }

    // The mobile analytics' level events, as "name level" (and the reason of a failure).
    static std::vector<std::string> LevelEvents() {
        std::vector<std::string> events;
        for (const auto& line : ServiceLog::Read("mobile-analytics")) {
            if (!line.contains("event")) continue;
            const std::string name = line["event"];
            if (!name.starts_with("level_")) continue;
            std::string text = name + " " + line["parameters"]["level"].get<std::string>();
            if (line["parameters"].contains("reason")) text += " " + line["parameters"]["reason"].get<std::string>();
            events.push_back(text);
        }
        return events;
    }
    // The game analytics' progression events, as "status stage".
    static std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        for (const auto& line : ServiceLog::Read("game-analytics"))
            if (line.contains("progression"))
                out.push_back(line["progression"].get<std::string>() + " " + line["stage"].get<std::string>());
        return out;
    }
};

TEST_F(FirstPlayTest, APlayerLearnsWinsLosesExpandsAndComesBackToTheSavedLevel) {
    Launch();

    // Level 1: the tutorial, then the rest of the level.
    ASSERT_TRUE(PlayTheTutorial());
    ASSERT_EQ(Level(), 1);
    WinTheLevel();

    // Level 2: won straight away. On the way the vibration is turned off in the settings, and play resumes.
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(Level(), 2);
    Press(Button("UIHeader/SafeArea/SettingButton"));
    WaitForDialog([] {
        return Game::UISetting::Instance()->Result() == UISetting::ResultType::None &&
               ComponentRegistry::FindFirst<Game::UIToggle>()->IsOn();
    });
    Press(Button("UISetting/SafeArea/Window/HapticRow/HapticToggle"));
    EXPECT_FALSE(ComponentRegistry::FindFirst<Game::UIToggle>()->IsOn());
    Press(Button("UISetting/SafeArea/Window/ResumeButton"));
    ASSERT_TRUE(RunUntilState(State::Game, 60));
    WinTheLevel();

    // Level 3: the stock fills, the player takes two more slots and wins.
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(Level(), 3);
    FillTheStock();
    Press(Button("UIStockFull/SafeArea/Window/ExpandButton"));
    ASSERT_TRUE(RunUntilState(State::Game, 60));
    WinTheLevel();

    // The game is closed during level 4 and opened again: it goes on at level 4.
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(Level(), 4);
    Restart();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(states, (std::vector<State>{State::LoadLevel, State::Game}));
    ASSERT_EQ(Level(), 4);

    // Level 4: lost to a full stock and retried, then won.
    FillTheStock();
    Press(Button("UIStockFull/SafeArea/Window/RetryButton"));
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(Level(), 4);
    WinTheLevel();

    // Level 5.
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(Level(), 5);
    WinTheLevel();

    // The saves: the next level, no retries left over, the vibration off.
    using Game::SaveData::PlayerData;
    using Game::SaveData::SettingData;
    const PlayerData player = Game::SaveData::SaveData::Load<PlayerData>(PlayerData::SaveKey, PlayerData{});
    EXPECT_EQ(player.Level, 6);
    EXPECT_EQ(player.RetryCountInLevel, 0);
    EXPECT_FALSE(Game::SaveData::SaveData::Load<SettingData>(SettingData::SaveKey, SettingData{}).Haptics);

    // What the services were told, in order, over both sessions.
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{
                                 "level_start 1",
                                 "level_complete 1",  //
                                 "level_start 2",
                                 "level_complete 2",  //
                                 "level_start 3",
                                 "level_failed 3 StockFull",
                                 "level_expand 3",    //
                                 "level_complete 3",  //
                                 "level_start 4",     // first session
                                 "level_start 4",
                                 "level_failed 4 StockFull",
                                 "level_retry 4",  //
                                 "level_start 4",
                                 "level_complete 4",  //
                                 "level_start 5",
                                 "level_complete 5",
                             }));
    const auto progressions = Progressions();
    EXPECT_EQ(std::count(progressions.begin(), progressions.end(), "Completed 4"), 1);
    EXPECT_EQ(std::count(progressions.begin(), progressions.end(), "Failed 3"), 1);
    EXPECT_EQ(progressions.front(), "Started 1");
}

}  // namespace
