// The level flow of the scene "Game", played headless with the shipped content and a finger: the order of its
// states, the frame a tap is handed on in, the curtain's wait, the box change, the outcomes and what they save, and
// how the flow gets back on its feet when a level cannot be played.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "GameSupport/GameFlow.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/UI/Scripts/UILoading.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UIStockFull.h"

using namespace Engine;
using Game::GameController;
using Game::Inventory;
using Game::SaveData::PlayerDataSaver;
using Status = Game::Inventory::Status;

namespace {

constexpr const char* SettingButton = "UIHeader/SafeArea/SettingButton";
constexpr const char* ResultNext = "UIResult/SafeArea/Window/NextButton";
constexpr const char* StockExpand = "UIStockFull/SafeArea/Window/ExpandButton";
constexpr const char* StockRetry = "UIStockFull/SafeArea/Window/RetryButton";
constexpr const char* SettingResume = "UISetting/SafeArea/Window/ResumeButton";
constexpr const char* SettingQuit = "UISetting/SafeArea/Window/QuitButton";
constexpr const char* SettingRetry = "UISetting/SafeArea/Window/RetryButton";

// The player record as it stands in its file (the one in memory may hold more).
Game::SaveData::PlayerData Saved() {
    using Game::SaveData::PlayerData;
    return Game::SaveData::SaveData::Load<PlayerData>(PlayerData::SaveKey, PlayerData{});
}

class GameControllerTest : public GameFlowTest {
protected:
    // Taps unwanted items until the stock is full and its dialog answers.
    void FillTheStock() {
        for (int guard = 0; Flow()->CurrentState() != State::StockFull && guard < 4000; ++guard) PlayCarelessly();
        ASSERT_EQ(Flow()->CurrentState(), State::StockFull);
        ASSERT_TRUE(RunUntil(
            [] { return Game::UIStockFull::Instance()->Result() == Game::UIStockFull::ResultType::Show; }, 180));
        Step(30);  // the dialog's opening
    }
    int Seed(int level) {
        auto data = Game::LevelLoader::LoadLevelData(level, {});
        driver.RunUntil([&] { return data.IsDone(); }, 10);
        return data.Result().Seed;
    }
};

TEST_F(GameControllerTest, TheFirstLevelTeachesThenPlaysAndARetryTeachesAgain) {
    OpenGame(1);
    ASSERT_TRUE(PlayTheTutorial());
    EXPECT_EQ(states, (std::vector<State>{State::LoadLevel, State::Tutorial, State::Game}));

    Press(Button(SettingButton));
    ASSERT_TRUE(RunUntilState(State::Setting, 60));
    Step(30);
    Press(Button(SettingRetry));
    ASSERT_TRUE(RunUntilState(State::Tutorial));
    EXPECT_EQ(states, (std::vector<State>{State::LoadLevel, State::Tutorial, State::Game, State::Setting,
                                          State::LoadLevel, State::Tutorial}));
    EXPECT_EQ(Saved().RetryCountInLevel, 1);

    // Any other level goes from its load straight to play.
    states.clear();
    OpenGame(2);
    ASSERT_TRUE(RunUntilState(State::Game));
    EXPECT_EQ(states, (std::vector<State>{State::LoadLevel, State::Game}));
}

// Above the last level file the tail of files comes round again, shuffled by the level number.
TEST_F(GameControllerTest, LevelsPastTheLastFilePlayTheTailFilesWithTheirOwnSeeds) {
    UseContentOverlay();
    WriteLevel(40, ShippedLevel(2));
    WriteLevel(33, ShippedLevel(3));
    const int seed40 = Seed(40);
    struct Case {
        int level, retries, file, seed;
    } cases[] = {
        {40, 0, 40, seed40}, {40, 2, 40, seed40 + 2}, {41, 0, 33, 41}, {41, 3, 33, 44}, {49, 0, 33, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", retries " + std::to_string(c.retries));
        PlayerDataSaver::Instance().Data().RetryCountInLevel = c.retries;
        OpenGame(c.level);
        ASSERT_TRUE(RunUntilState(State::Game));
        EXPECT_EQ(Flow()->GetLevelInfo().LoadedLevel(), c.file);
        EXPECT_EQ(Flow()->GetLevelInfo().DisplayLevel(), c.level);
        EXPECT_EQ(Flow()->LayoutSeed(), c.seed);
    }
}

TEST_F(GameControllerTest, TheTrySeedWrapsAroundOn32Bits) {
    struct Case {
        int32_t seed, retries, expected;
    } cases[] = {
        {7, 0, 7}, {7, 3, 10}, {-5, 2, -3}, {INT32_MAX, 1, INT32_MIN}, {INT32_MAX - 1, 4, INT32_MIN + 2},
    };
    for (const Case& c : cases) EXPECT_EQ(GameController::TrySeed(c.seed, c.retries), c.expected) << c.seed;
}

// The curtain stays up half a second in all: a quick load waits out the rest, a slow one adds nothing.
TEST_F(GameControllerTest, TheCurtainStaysUpHalfASecondAtLeast) {
    for (double frameTime : {1.0 / 60.0, 0.3}) {
        SCOPED_TRACE("frame time " + std::to_string(frameTime));
        driver.SetFrameTime(frameTime);
        OpenGame(2);
        Step();
        ASSERT_EQ(Flow()->CurrentState(), State::LoadLevel);
        const double start = Time::GameTime();  // the load began in the frame just run
        auto curtain = Game::UILoading::Instance()->GetComponentInChildren<CanvasGroup>(true);
        ASSERT_TRUE(curtain);
        int64_t laidOut = -1, fading = -1;
        double fadeAt = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (laidOut < 0 && !Flow()->GetConveyor()->PackingBoxes().empty()) laidOut = Time::FrameCount();
                if (fading < 0 && curtain->Alpha() < 1) {
                    fading = Time::FrameCount();
                    fadeAt = Time::GameTime();
                }
                return fading >= 0;
            },
            200));
        if (frameTime < 0.1) {
            EXPECT_GT(fading, laidOut);
            EXPECT_GE(fadeAt - start, Game::Global::MinLoadingTime - 1e-6);
            EXPECT_LT(fadeAt - start, Game::Global::MinLoadingTime + 2 * frameTime);
        } else {
            EXPECT_EQ(fading, laidOut) << "a load slower than half a second waited for the curtain";
        }
    }
}

TEST_F(GameControllerTest, ATapIsHandedOnInTheNextFrameAndOneOnAParkedItemWaits) {
    OpenGame(2);
    ASSERT_TRUE(RunUntilPlayable());
    Ref<Inventory> unwanted = UnwantedFrontItem();
    for (int guard = 0; !unwanted && guard < 40; ++guard) {
        if (!PlayOneMove()) Step();
        if (RunUntilPlayable()) unwanted = UnwantedFrontItem();
    }
    ASSERT_TRUE(unwanted) << "no front item of level 2 was ever unwanted";

    Flow()->OnClickInventory(unwanted);
    EXPECT_FALSE(unwanted->IsMoving());
    Step();
    EXPECT_TRUE(unwanted->IsMoving());
    ASSERT_TRUE(RunUntil([&] { return unwanted->CurrentStatus() == Status::Stock; }, 120));

    // Parked: the tap stays pending, and the item stays in its slot.
    Flow()->OnClickInventory(unwanted);
    Step(5);
    EXPECT_EQ(Flow()->GetContext().SelectedInventory, unwanted);
    EXPECT_EQ(unwanted->CurrentStatus(), Status::Stock);
    EXPECT_FALSE(unwanted->IsMoving());

    // A newer tap on a shelf item replaces it and is handled in the next frame.
    const Ref<Inventory> next = FrontItems().back();
    Flow()->OnClickInventory(next);
    Step();
    EXPECT_TRUE(next->IsMoving());
    EXPECT_FALSE(Flow()->GetContext().SelectedInventory);
}

// Until the first box stands at the packing point there is nowhere to put an item: such a tap is dropped, on the
// first level as on any other, never kept to send the item off later.
TEST_F(GameControllerTest, TapsBeforeTheFirstBoxArrivesAreDropped) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenGame(level);
        ASSERT_TRUE(RunUntil([&] { return !Game::UILoading::Instance()->IsShow() && !FrontItems().empty(); }, 600));
        ASSERT_EQ(Flow()->CurrentState(), State::LoadLevel);
        // On the first level one of the three items the tutorial shows, else any item at the front.
        Ref<Inventory> early = FrontItems().front();
        for (int i = 0; i < 3 && level == 1; ++i) {
            const Ref<Inventory> item = Flow()->GetShelf()->Inventories().at(static_cast<size_t>(i));
            if (item->CurrentStatus() == Status::ShelfFront) early = item;
        }
        Tap(early);
        ASSERT_EQ(Flow()->CurrentState(), State::LoadLevel) << "the first box came in before the tap";
        ASSERT_TRUE(RunUntil([&] { return Flow()->CurrentState() != State::LoadLevel; }, 600));
        Step(3);
        EXPECT_FALSE(early->IsMoving());
        EXPECT_EQ(early->CurrentStatus(), Status::ShelfFront);
    }
}

// A second tap on an item already on its way is refused by the rules, and so must not count as one of the three
// picks the tutorial waits for: else the first box stays short and the tutorial waits for good.
TEST_F(GameControllerTest, TheTutorialCountsOnlyThePicksTheRulesTook) {
    OpenGame(1);
    ASSERT_TRUE(RunUntilState(State::Tutorial));
    const auto items = Flow()->GetShelf()->Inventories();
    const Ref<Inventory> c = items.at(2), b = items.at(1), a = items.at(0);
    Tap(c);
    Step();
    ASSERT_TRUE(c->IsMoving());
    Flow()->OnClickInventory(c);  // again, while it flies
    Step();
    for (const Ref<Inventory>& item : {b, a}) {
        ASSERT_TRUE(RunUntil([&] { return item->CurrentStatus() == Status::ShelfFront && !item->IsMoving(); }, 600));
        Tap(item);
    }
    // The first box fills and the next one rolls in: the tutorial moves on to its second message.
    ASSERT_TRUE(RunUntil([&] { return Flow()->GetConveyor()->CurrentPackingBoxIndex() == 1; }, 600));
    EXPECT_EQ(Flow()->CurrentState(), State::Tutorial);
}

TEST_F(GameControllerTest, ASettingsPressCountsOnlyOnceTheGameStateRuns) {
    // During the load (the curtain covers the button, so straight to the controller) and during the tutorial.
    OpenGame(1);
    Step(2);
    Flow()->OnSettingClick();
    ASSERT_TRUE(RunUntilState(State::Tutorial));
    Press(Button(SettingButton));
    EXPECT_TRUE(Flow()->GetContext().bOnSettingClick);
    ASSERT_TRUE(PlayTheTutorial());
    Step(10);
    EXPECT_EQ(Flow()->CurrentState(), State::Game);
    EXPECT_FALSE(Flow()->GetContext().bOnSettingClick);

    // During a box change it waits for the belt to stop and is then honoured.
    OpenGame(2);
    ASSERT_TRUE(RunUntilPlayable());
    const Ref<Game::PackingBox> first = Flow()->GetConveyor()->CurrentPackingBox();
    for (int guard = 0; !first->IsCompleted() && guard < 2000; ++guard)
        if (!PlayOneMove()) Step();
    ASSERT_TRUE(first->IsCompleted());
    Step(3);
    Press(Button(SettingButton));
    EXPECT_EQ(Flow()->CurrentState(), State::Game);
    ASSERT_TRUE(RunUntilState(State::Setting, 300));
    EXPECT_EQ(Flow()->GetConveyor()->CurrentPackingBoxIndex(), 1);
    EXPECT_FALSE(Flow()->GetConveyor()->Belt()->IsMoving());
    EXPECT_FALSE(Flow()->IsFixedUpdate());
}

// While a finished box closes and the belt brings the next, the picking rules still point at the finished box:
// a tapped item has no goal there and parks, to be packed once the next box wants it.
TEST_F(GameControllerTest, ATapDuringABoxChangeParksTheItem) {
    OpenGame(2);
    ASSERT_TRUE(RunUntilPlayable());
    const Ref<Game::PackingBox> first = Flow()->GetConveyor()->CurrentPackingBox();
    for (int guard = 0; !first->IsCompleted() && guard < 2000; ++guard)
        if (!PlayOneMove()) Step();
    ASSERT_TRUE(first->IsCompleted());
    Step(3);
    ASSERT_FALSE(FrontItems().empty());
    const Ref<Inventory> item = FrontItems().front();
    Tap(item);
    Step();
    ASSERT_TRUE(item->IsMoving());
    ASSERT_TRUE(RunUntil([&] { return !item->IsMoving(); }, 120));
    EXPECT_EQ(item->CurrentStatus(), Status::Stock);
    EXPECT_EQ(Flow()->Picking()->CurrentPackingBox(), first) << "the change was over before the item landed";
}

TEST_F(GameControllerTest, QuitPlaysOnLikeResumeAndRetryReshufflesWhileAnItemFlies) {
    OpenGame(2);
    ASSERT_TRUE(RunUntilPlayable());
    for (const char* answer : {SettingResume, SettingQuit}) {
        SCOPED_TRACE(answer);
        const float playTime = Flow()->GetContext().PlayTime;
        const auto board = Flow()->GetShelf()->Inventories();
        Press(Button(SettingButton));
        ASSERT_TRUE(RunUntilState(State::Setting, 60));
        Step(30);
        Press(Button(answer));
        ASSERT_TRUE(RunUntilState(State::Game, 60));
        EXPECT_EQ(Flow()->GetShelf()->Inventories(), board);
        EXPECT_GE(Flow()->GetContext().PlayTime, playTime);
        EXPECT_TRUE(Flow()->IsFixedUpdate());
        EXPECT_EQ(Saved().RetryCountInLevel, 0);
    }

    // Retry with an item in the air: the level is built anew, with the next shuffle and nothing of the old one.
    const int seed = Flow()->LayoutSeed();
    const Ref<Inventory> flying = FrontItems().front();
    Tap(flying);
    Step();
    ASSERT_TRUE(flying->IsMoving());
    Press(Button(SettingButton));
    ASSERT_TRUE(RunUntilState(State::Setting, 60));
    Step(10);
    Press(Button(SettingRetry));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_FALSE(flying);
    EXPECT_EQ(Flow()->LayoutSeed(), seed + 1);
    EXPECT_EQ(Saved().RetryCountInLevel, 1);
    EXPECT_EQ(Flow()->GetConveyor()->PackedCount(), 0);
    for (const auto& slot : Flow()->GetStock()->Inventories()) EXPECT_FALSE(slot);
}

TEST_F(GameControllerTest, AWinSavesTheNextLevelAndShowsTheResult) {
    PlayerDataSaver::Instance().Data().RetryCountInLevel = 2;
    OpenGame(2);
    ASSERT_TRUE(PlayUntilTheGameStateEnds());
    ASSERT_EQ(Flow()->CurrentState(), State::Result);
    EXPECT_EQ(Saved().Level, 3);
    EXPECT_EQ(Saved().RetryCountInLevel, 0);
    ASSERT_TRUE(RunUntil([] { return Game::UIResult::Instance()->Result() == Game::UIResult::ResultType::Show; }, 120));
    Step(30);
    Press(Button(ResultNext));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Flow()->GetLevelInfo().DisplayLevel(), 3);
    EXPECT_EQ(Flow()->LayoutSeed(), Seed(3));
}

// A full stock counts as a try whatever the player then picks; the stock grows once per try.
TEST_F(GameControllerTest, AFullStockExpandsOnceThenOnlyOffersTheRetry) {
    OpenGame(5);
    ASSERT_TRUE(RunUntilPlayable());
    FillTheStock();
    EXPECT_FALSE(Flow()->IsFixedUpdate());
    EXPECT_EQ(Saved().RetryCountInLevel, 1);
    ASSERT_TRUE(Button(StockExpand)->Object().ActiveInHierarchy());
    const float playTime = Flow()->GetContext().PlayTime;
    Press(Button(StockExpand));
    ASSERT_TRUE(RunUntilState(State::Game, 60));
    EXPECT_EQ(Flow()->GetStock()->MaxStockNum(), Game::Global::Stock::MaxNum);
    EXPECT_GE(Flow()->GetContext().PlayTime, playTime);
    EXPECT_EQ(Saved().RetryCountInLevel, 1);

    FillTheStock();
    EXPECT_EQ(Game::UIStockFull::Instance()->Inventories().size(), 7u);
    EXPECT_FALSE(Button(StockExpand)->Object().ActiveInHierarchy());
    EXPECT_EQ(Saved().RetryCountInLevel, 2);
    Press(Button(StockRetry));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Saved().RetryCountInLevel, 2) << "the retry itself adds nothing";
    EXPECT_EQ(Flow()->LayoutSeed(), Seed(5) + 2);
    EXPECT_EQ(Flow()->GetStock()->MaxStockNum(), Game::Global::Stock::DefaultNum);
}

TEST_F(GameControllerTest, AnExpandedStockCanStillWinTheLevel) {
    OpenGame(3);
    ASSERT_TRUE(RunUntilPlayable());
    FillTheStock();
    Press(Button(StockExpand));
    ASSERT_TRUE(RunUntilState(State::Game, 60));
    // Parked items go into the boxes that want them; careful play finishes the rest.
    ASSERT_TRUE(PlayUntilTheGameStateEnds());
    ASSERT_EQ(Flow()->CurrentState(), State::Result);
    EXPECT_EQ(Saved().Level, 4);
    EXPECT_EQ(Saved().RetryCountInLevel, 0);
}

TEST_F(GameControllerTest, TheLargestStarterLevelIsWonByTapping) {
    int largest = 1;
    size_t most = 0;
    for (int level = 1; level <= 5; ++level) {
        auto data = Game::LevelLoader::LoadLevelData(level, {});
        driver.RunUntil([&] { return data.IsDone(); }, 10);
        if (data.Result().InventoryIds.Ids.size() > most) {
            most = data.Result().InventoryIds.Ids.size();
            largest = level;
        }
    }
    OpenGame(largest);
    ASSERT_TRUE(PlayUntilTheGameStateEnds()) << "boxes packed " << Flow()->GetConveyor()->PackedCount();
    EXPECT_EQ(Flow()->CurrentState(), State::Result);
    for (const auto& item : Flow()->GetShelf()->Inventories()) EXPECT_EQ(item->CurrentStatus(), Status::Pack);
}

// The window is the phone's screen: made narrower the camera backs away to keep the shelf's width, made wider
// again it comes back where the scene put it.
TEST_F(GameControllerTest, TheBoardCameraFollowsTheWindowsWidth) {
    OpenGame(2);
    ASSERT_TRUE(RunUntilPlayable());
    auto camera = Camera::MainCamera();
    const Vector3 start = camera->Transform().Position();
    Screen::SetSize(540, 1200);
    Step();
    const Vector3 narrow = camera->Transform().Position();
    EXPECT_LT(narrow.z, start.z);
    Vector2 at;
    for (const auto& item : FrontItems()) EXPECT_TRUE(ScreenPointOf(item, at) && at.x > 0 && at.x < 540);
    Screen::SetSize(800, 960);
    Step();
    EXPECT_EQ(camera->Transform().Position(), start);
}

// A level whose file is broken must not leave the player behind the curtain: it is tried again, and after a few
// failures the level below is played in its place; winning that moves the player past the broken one.
TEST_F(GameControllerTest, ALevelThatCannotLoadFallsBackToTheLevelBelow) {
    UseContentOverlay();
    WriteLevel(3, "{\"Seed\": 1, \"Alignment\": ");
    OpenGame(3);
    ASSERT_TRUE(RunUntilState(State::Game, 2000));
    EXPECT_TRUE(log.Contains("The level flow failed in the state LoadLevel at level 3"));
    EXPECT_TRUE(log.Contains("Level 3 keeps failing; level 2 is played in its place"));
    EXPECT_EQ(Flow()->GetLevelInfo().DisplayLevel(), 2);
    EXPECT_EQ(log.Count("The level flow failed in the state LoadLevel at level 3"),
              GameController::FailuresBeforeFallback);

    ASSERT_TRUE(PlayUntilTheGameStateEnds());
    ASSERT_EQ(Flow()->CurrentState(), State::Result);
    EXPECT_EQ(Saved().Level, 4);
}

}  // namespace
