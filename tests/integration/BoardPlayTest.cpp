// The scene "Board" played headless with the shipped content, through the finger: taps are pressed and released
// at the screen point where the board camera shows an item, and go through the real camera ray, tap recognition,
// hand-off and picking rules. A careful player wins the first level and the next one; a careless one fills the
// stock and gets the level again, reshuffled.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "_Game/Board/BoardSceneController.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::BoardSceneController;
using Game::Inventory;
using Game::InventoryType;
using Status = Game::Inventory::Status;

namespace {

class BoardPlayTest : public GameTest {
protected:
    void TearDown() override {
        BoardSceneController::SetStartLevel(1);
        BoardSceneController::SetStartRetryCount(0);
        GameTest::TearDown();
    }

    // Opens the board at `level` and runs until its first box has arrived.
    void Open(int level) {
        OpenWithoutWaiting(level);
        ASSERT_TRUE(driver.RunUntil([&] { return board->IsPickEnabled(); }, 600)) << "the first box never arrived";
    }
    void OpenWithoutWaiting(int level) {
        BoardSceneController::SetStartLevel(level);
        SceneManager::LoadNow(std::string(BoardSceneController::SceneName));
        board = ComponentRegistry::FindFirst<BoardSceneController>();
        ASSERT_TRUE(board);
        board->OnLevelCleared = [this](int l) { cleared.push_back(l); };
        board->OnLevelFailed = [this](int l) { failed.push_back(l); };
    }

    // Where the board camera shows the middle of an item's collider, and whether the camera's ray through that
    // point meets this item before any other.
    bool ScreenPointOf(const Ref<Inventory>& item, Vector2& at) const {
        Ref<Camera> camera = Camera::MainCamera();
        auto collider = item->GetComponentInChildren<Collider>();
        if (!camera || !collider) return false;
        const Vector3 p = camera->ProjectToScreen(collider->WorldBox().Centre);
        at = {p.x, p.y};
        auto hits = PhysicsWorld::EveryHitAlongRay(camera->RayThroughScreen(at), 200, Layers::MaskOf("Inventory"));
        return !hits.empty() && hits.front().Collider->GetComponentInParent<Inventory>(true) == item;
    }

    // A press and, a frame later, a release on the item, as a finger does.
    void Tap(const Ref<Inventory>& item) {
        Vector2 at;
        ASSERT_TRUE(ScreenPointOf(item, at)) << item->Object().Name() << " is hidden behind another item";
        Input::PointerMove(at);
        Input::PointerDown(at);
        Step();
        Input::PointerUp(at);
        Step();
        ++taps;
    }

    std::vector<Ref<Inventory>> FrontItems() const {
        std::vector<Ref<Inventory>> front;
        for (const auto& item : board->Board()->Inventories())
            if (item && item->CurrentStatus() == Status::ShelfFront && !item->IsMoving()) front.push_back(item);
        return front;
    }
    bool AnythingMoves() const {
        for (const auto& item : board->Board()->Inventories())
            if (item && item->IsMoving() && item->Object().ActiveInHierarchy()) return true;
        return board->Line()->Belt()->IsMoving();
    }
    // The kinds still to be packed, box by box from the current one, less what flies or waits in the stock.
    std::vector<std::vector<InventoryType>> Demand() const {
        std::vector<std::vector<InventoryType>> boxes;
        const auto& line = board->Line()->PackingBoxes();
        for (size_t b = static_cast<size_t>(board->Line()->CurrentPackingBoxIndex()); b < line.size(); ++b) {
            std::vector<InventoryType> wants;
            for (const auto& goal : line[b]->PackingInventories())
                for (int n = goal.ReservedNum; n < goal.Num; ++n) wants.push_back(goal.InventoryType);
            boxes.push_back(wants);
        }
        for (const auto& parked : board->Slots()->Inventories()) {
            if (!parked) continue;
            for (auto& wants : boxes) {
                auto it = std::find(wants.begin(), wants.end(), parked->InventoryType());
                if (it != wants.end()) {
                    wants.erase(it);
                    break;
                }
            }
        }
        return boxes;
    }
    int BookedSlots() const {
        int booked = 0;
        for (int i = 0; i < Game::Stock::SlotCount; ++i) booked += board->Slots()->IsReserved(i) ? 1 : 0;
        return booked;
    }

    // One careful move: an item the box wants now, else the one needed soonest, parked while a slot stays free
    // for what comes; nothing while something is still on its way.
    bool PlayOneMove() {
        if (!board->IsPickEnabled() || AnythingMoves()) return false;
        auto box = board->Line()->CurrentPackingBox();
        if (box->IsCompleted() || board->Picking()->CurrentPackingBox() != box) return false;
        const auto demand = Demand();
        Ref<Inventory> best;
        size_t bestBox = demand.size();
        for (const auto& item : FrontItems()) {
            Vector2 at;
            if (!ScreenPointOf(item, at)) continue;
            for (size_t b = 0; b < demand.size() && b < bestBox; ++b) {
                if (std::find(demand[b].begin(), demand[b].end(), item->InventoryType()) != demand[b].end()) {
                    best = item;
                    bestBox = b;
                }
            }
        }
        if (!best) return false;
        if (bestBox > 0 && BookedSlots() + 1 >= board->Slots()->MaxStockNum() && bestBox > 1) return false;
        Tap(best);
        return true;
    }

    // A front item, in view, that the current box does not want; none while every front item is wanted.
    Ref<Inventory> UnwantedFrontItem() const {
        const auto demand = Demand();
        if (demand.empty()) return {};
        for (const auto& item : FrontItems()) {
            Vector2 at;
            if (ScreenPointOf(item, at) &&
                std::find(demand[0].begin(), demand[0].end(), item->InventoryType()) == demand[0].end())
                return item;
        }
        return {};
    }
    // Taps whatever is at the front, unwanted items first, like a player who does not look at the box.
    void PlayCarelessly() {
        if (!board->IsPickEnabled() || AnythingMoves()) {
            Step();
            return;
        }
        Ref<Inventory> item = UnwantedFrontItem();
        if (!item && !FrontItems().empty()) item = FrontItems().front();
        if (item) {
            Tap(item);
        } else {
            Step();
        }
    }

    // Plays until `level` is cleared; false when the level was lost or nothing was left to do for too long.
    bool PlayToWin(int level) {
        int idle = 0;
        while (std::find(cleared.begin(), cleared.end(), level) == cleared.end()) {
            if (!failed.empty()) return false;
            if (PlayOneMove()) {
                idle = 0;
            } else {
                Step();
                if (++idle > 600) return false;
            }
        }
        return true;
    }

    Ref<BoardSceneController> board;
    std::vector<int> cleared, failed;
    int taps = 0;
};

TEST_F(BoardPlayTest, TheFirstLevelAndTheNextAreWonByTapping) {
    Open(1);
    ASSERT_TRUE(PlayToWin(1)) << "level 1 was not won; boxes packed " << board->Line()->PackedCount();
    EXPECT_EQ(board->Line()->PackedCount(), static_cast<int>(board->Line()->PackingBoxes().size()));
    for (const auto& item : board->Board()->Inventories()) EXPECT_EQ(item->CurrentStatus(), Status::Pack);

    // The last box rolls away and the next level comes in on the same belt.
    ASSERT_TRUE(driver.RunUntil([&] { return board->Level() == 2 && board->IsPickEnabled(); }, 600));
    EXPECT_EQ(board->RetryCount(), 0);
    EXPECT_FLOAT_EQ(board->Line()->CurrentPackingBox()->Transform().Position().x, 0);
    ASSERT_TRUE(PlayToWin(2)) << "level 2 was not won; boxes packed " << board->Line()->PackedCount();
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(log.Contains("Level 1 cleared"));
    EXPECT_TRUE(log.Contains("Level 2 cleared"));
}

TEST_F(BoardPlayTest, TheLargestStarterLevelIsWonByTapping) {
    int largest = 1;
    size_t most = 0;
    // The five levels a new player meets first; the level checker plays every level with a player that plans.
    constexpr int StarterLevels = 5;
    for (int level = 1; level <= StarterLevels; ++level) {
        auto data = Game::LevelLoader::LoadLevelData(level, {});
        driver.RunUntil([&] { return data.IsDone(); }, 10);
        if (data.Result().InventoryIds.Ids.size() > most) {
            most = data.Result().InventoryIds.Ids.size();
            largest = level;
        }
    }
    Open(largest);
    ASSERT_TRUE(PlayToWin(largest)) << "level " << largest << " was not won; boxes packed "
                                    << board->Line()->PackedCount();
    EXPECT_GE(taps, static_cast<int>(most));
}

// Parking what no box wants fills the stock: the level starts again, its shelf shuffled with the next seed.
TEST_F(BoardPlayTest, AFullStockStartsTheLevelAgainReshuffled) {
    Open(2);
    std::map<std::string, Vector3> before;
    for (const auto& item : board->Board()->Inventories()) before[item->Object().Name()] = item->Transform().Position();
    for (int guard = 0; failed.empty() && guard < 3000; ++guard) PlayCarelessly();
    ASSERT_EQ(failed, std::vector<int>{2});
    EXPECT_TRUE(board->Slots()->IsFull());

    ASSERT_TRUE(driver.RunUntil([&] { return board->IsPickEnabled(); }, 600));
    EXPECT_EQ(board->Level(), 2);
    EXPECT_EQ(board->RetryCount(), 1);
    EXPECT_FALSE(board->Slots()->IsFull());
    EXPECT_EQ(board->Line()->PackedCount(), 0);
    auto data = Game::LevelLoader::LoadLevelData(2, {});
    driver.RunUntil([&] { return data.IsDone(); }, 10);
    EXPECT_TRUE(log.Contains("Level 2 (retry 1, seed " + std::to_string(data.Result().Seed + 1) + ")"));
    int moved = 0;
    for (const auto& item : board->Board()->Inventories())
        if (before.at(item->Object().Name()) != item->Transform().Position()) ++moved;
    EXPECT_GT(moved, 0) << "the retry kept the old shuffle";
}

// Past the last level the files of the tail come round again, each pass shuffled by the level number; a board
// opened after retries starts with the shuffle of that retry.
TEST_F(BoardPlayTest, LaterLevelsAndRetriesTakeTheirFileAndSeed) {
    struct Case {
        int level, retries, file, seed;
    } cases[] = {{41, 0, 33, 41}, {48, 1, 40, 49}, {49, 0, 33, 49}, {3, 2, 3, 3 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " after " << c.retries << " retries");
        auto data = Game::LevelLoader::LoadLevelData(c.file, {});
        driver.RunUntil([&] { return data.IsDone(); }, 10);
        const int seed = c.level > Game::Global::Level::Max ? c.seed : data.Result().Seed + c.retries;
        BoardSceneController::SetStartRetryCount(c.retries);
        log.Clear();
        Open(c.level);
        EXPECT_TRUE(log.Contains(fmt::format("Level {0} (retry {1}, seed {2})", c.level, c.retries, seed)));
        EXPECT_EQ(board->Board()->Inventories().size(), data.Result().InventoryIds.Ids.size());
        EXPECT_EQ(board->Line()->PackingBoxes().size(), data.Result().Goals.Ids.size());
    }
}

// A tap waits for the next frame; one on a parked item waits until a newer tap replaces it.
TEST_F(BoardPlayTest, TapsReachThePickingRulesInTheFrameAfterAndNeverForAParkedItem) {
    Open(2);
    Ref<Inventory> unwanted;
    for (int guard = 0; !unwanted && guard < 600; ++guard) {
        if (board->IsPickEnabled() && !AnythingMoves()) unwanted = UnwantedFrontItem();
        if (!unwanted) PlayOneMove() || (Step(), true);
    }
    ASSERT_TRUE(unwanted) << "no front item of level 2 was ever unwanted";

    board->OnClickInventory(unwanted);
    EXPECT_FALSE(unwanted->IsMoving());  // handed over in the next frame's update
    Step();
    EXPECT_TRUE(unwanted->IsMoving());
    ASSERT_TRUE(driver.RunUntil([&] { return unwanted->CurrentStatus() == Status::Stock; }, 120));

    // Parked: the tap stays pending and the item stays where it is.
    board->OnClickInventory(unwanted);
    Step(5);
    EXPECT_EQ(unwanted->CurrentStatus(), Status::Stock);
    EXPECT_FALSE(unwanted->IsMoving());
    EXPECT_FALSE(log.Contains("Stock is all reserved."));

    // A newer tap on a shelf item replaces it and is handled.
    Ref<Inventory> next;
    for (const auto& item : FrontItems()) next = item;
    ASSERT_TRUE(next);
    board->OnClickInventory(unwanted);
    board->OnClickInventory(next);
    Step();
    EXPECT_TRUE(next->IsMoving());
}

// Until the first box has arrived there is nothing to pick into: such a tap is dropped, not kept for later.
TEST_F(BoardPlayTest, ATapBeforeTheFirstBoxArrivesIsDropped) {
    OpenWithoutWaiting(1);
    ASSERT_TRUE(driver.RunUntil([&] { return !FrontItems().empty(); }, 600));
    ASSERT_FALSE(board->IsPickEnabled());
    const Ref<Inventory> early = FrontItems().front();
    board->OnClickInventory(early);
    ASSERT_TRUE(driver.RunUntil([&] { return board->IsPickEnabled(); }, 600));
    Step(3);
    EXPECT_FALSE(early->IsMoving());
    EXPECT_EQ(early->CurrentStatus(), Status::ShelfFront);
}

// The window is the phone's screen: made narrower the camera backs away to keep the shelf's width, made wider
// again it comes back where the scene put it.
TEST_F(BoardPlayTest, TheBoardCameraFollowsTheWindowsWidth) {
    Open(1);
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

}  // namespace
