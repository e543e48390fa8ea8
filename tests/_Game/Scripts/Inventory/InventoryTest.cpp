// The board item: its probe, its shelf loop that slides it forward as the row before it empties, its flights, and
// how it ends when the board is torn down. Frames are 0.02 s, so each frame runs exactly one physics step.

#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/Task.h"
#include "Engine/Async/TaskScheduler.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Inventory/InventoryModel.h"
#include "_Game/Scripts/Inventory/InventoryTestItems.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::Inventory;
using Game::InventoryType;
using Game::InventoryWidth;
using Status = Game::Inventory::Status;

namespace {

constexpr float Dt = 0.02f;

class InventoryTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        driver.SetFrameTime(Dt);
    }

    Ref<Inventory> Item(const std::string& name, InventoryWidth width, Vector3 position) {
        auto item = BoardTest::MakeItem(name, width, position);
        _items.push_back(item);
        return item;
    }
    // Starts every item's shelf loop and the physics step that feeds their probes.
    void StartBoard() {
        for (auto& item : _items) item->Setup(InventoryType(item->Object().Name()));
        BoardTest::MakeStepper(_items);
    }

    std::vector<Ref<Inventory>> _items;
};

using BoardTest::IsDimmed;
using BoardTest::IsLit;

// Flies an item away from the shelf, out of the row and up, as a pick does.
Task<void> FlyAway(Ref<Inventory> item) {
    // Built before the await: g++ 12 cannot keep a braced list alive across a suspension.
    Vector3 p0 = item->Transform().Position();
    std::vector<Vector3> path = {p0, {p0.x, p0.y, -1.5f}, {1.0f, 0.5f, -1.5f}};
    co_await item->MovePath(std::move(path), 0.5f, 1.0f);
}

}  // namespace

TEST_F(InventoryTest, AnItemWithNothingBeforeItTurnsFrontAndLitWithoutMoving) {
    auto front = Item("Front", InventoryWidth::W30, {0, 0, 0});
    auto behind = Item("Behind", InventoryWidth::W30, {0, 0, 0.4f});
    StartBoard();
    EXPECT_EQ(front->CurrentStatus(), Status::Shelf);
    EXPECT_TRUE(IsDimmed(*front));

    // The first pass runs in the first frame's physics step; the loop decides on it in the next frame.
    Step(2);
    EXPECT_EQ(front->CurrentStatus(), Status::ShelfFront);
    EXPECT_TRUE(IsLit(*front));
    EXPECT_FALSE(front->IsMoving());
    EXPECT_EQ(front->Transform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(behind->CurrentStatus(), Status::Shelf);
    EXPECT_TRUE(IsDimmed(*behind));
    EXPECT_TRUE(behind->Sensor().DetectedInventory() == front);
}

TEST_F(InventoryTest, ALaneOfThreeSlidesForwardInTurn) {
    auto a = Item("A", InventoryWidth::W30, {0, 0, 0});
    auto b = Item("B", InventoryWidth::W30, {0, 0, 0.4f});
    auto c = Item("C", InventoryWidth::W30, {0, 0, 0.8f});
    StartBoard();
    Step(2);
    ASSERT_EQ(a->CurrentStatus(), Status::ShelfFront);

    struct Frame {
        bool bMoving, bSees, cMoving, cSees;
        float bz, cz;
    };
    auto record = [&](int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back({b->IsMoving(), b->Sensor().IsInventoryDetected(), c->IsMoving(),
                           c->Sensor().IsInventoryDetected(), b->Transform().Position().z,
                           c->Transform().Position().z});
        }
        return out;
    };
    auto first = [](const std::vector<Frame>& frames, auto pred, size_t from = 0) {
        for (size_t i = from; i < frames.size(); ++i)
            if (pred(frames[i])) return static_cast<int>(i);
        return -1;
    };
    // A slide covers the frames from the one it starts in to the one it ends in; together they make 0.3 s.
    auto expectSlideTime = [](int start, int end) {
        const float seconds = static_cast<float>(end - start + 1) * Dt;
        EXPECT_GE(seconds, Inventory::MoveForwardDuration - 1e-5f);
        EXPECT_LT(seconds, Inventory::MoveForwardDuration + Dt);
    };

    Task<void> flightA = FlyAway(a);
    auto frames = record(60);

    // B starts in the very frame its probe first finds nothing, and ends where A stood.
    const int bFree = first(frames, [](const Frame& f) { return !f.bSees; });
    const int bStart = first(frames, [](const Frame& f) { return f.bMoving; });
    ASSERT_GE(bStart, 1);
    EXPECT_EQ(bStart, bFree);
    const int bEnd = first(
        frames, [](const Frame& f) { return !f.bMoving; }, static_cast<size_t>(bStart));
    ASSERT_GT(bEnd, bStart);
    expectSlideTime(bStart, bEnd);
    EXPECT_FLOAT_EQ(frames[static_cast<size_t>(bEnd)].bz, 0.0f);
    EXPECT_LT(frames[static_cast<size_t>(bStart)].bz, 0.4f);  // it moves in its first frame

    // C starts once the sliding B has left C's probe (B still on its way) and ends where B stood.
    const int cFree = first(frames, [](const Frame& f) { return !f.cSees; });
    const int cStart = first(frames, [](const Frame& f) { return f.cMoving; });
    EXPECT_EQ(cStart, cFree);
    EXPECT_GT(cStart, bStart);
    EXPECT_LT(cStart, bEnd);
    const int cEnd = first(
        frames, [](const Frame& f) { return !f.cMoving; }, static_cast<size_t>(cStart));
    ASSERT_GT(cEnd, cStart);
    expectSlideTime(cStart, cEnd);
    EXPECT_FLOAT_EQ(frames[static_cast<size_t>(cEnd)].cz, 0.4f);

    EXPECT_TRUE(flightA.IsDone());
    EXPECT_EQ(b->CurrentStatus(), Status::ShelfFront);
    EXPECT_TRUE(IsLit(*b));
    EXPECT_EQ(c->CurrentStatus(), Status::Shelf);
    EXPECT_TRUE(IsDimmed(*c));

    // When B leaves too, C takes the front place and turns tappable.
    Task<void> flightB = FlyAway(b);
    Step(60);
    EXPECT_FLOAT_EQ(c->Transform().Position().z, 0.0f);
    EXPECT_FALSE(c->IsMoving());
    EXPECT_EQ(c->CurrentStatus(), Status::ShelfFront);
    EXPECT_TRUE(IsLit(*c));
}

// Two items stand in the probe at once: the nearer one is the front, whichever was made first.
TEST_F(InventoryTest, TheNearerOfTwoDetectedItemsIsTheFront) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        Runtime::Reset();
        _items.clear();
        auto back = Item("Back", InventoryWidth::W40, {0, 0, 0.4f});
        Ref<Inventory> nearItem, farItem;
        if (nearFirst) {
            nearItem = Item("Near", InventoryWidth::W20, {0.05f, 0, 0.2f});
            farItem = Item("Far", InventoryWidth::W20, {-0.05f, 0, 0});
        } else {
            farItem = Item("Far", InventoryWidth::W20, {-0.05f, 0, 0});
            nearItem = Item("Near", InventoryWidth::W20, {0.05f, 0, 0.2f});
        }
        StartBoard();
        Step();
        EXPECT_TRUE(back->Sensor().IsInventoryDetected());
        EXPECT_TRUE(back->Sensor().DetectedInventory() == nearItem);
    }
}

// The probe is as wide as the item: a narrow item in the row in front, off to the side, is seen by a wide probe
// and not by a narrow one.
TEST_F(InventoryTest, TheProbeIsAsWideAsTheItem) {
    struct Case {
        InventoryWidth width;
        float frontX;
        bool seen;
    } cases[] = {
        {InventoryWidth::W20, 0.15f, true},   // collider 0.06..0.24 against probe -0.1..0.1
        {InventoryWidth::W20, 0.21f, false},  // 0.12..0.30: just clear of it
        {InventoryWidth::W60, 0.35f, true},   // 0.26..0.44 against -0.3..0.3
        {InventoryWidth::W60, 0.45f, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(tc.width) << ", front at x " << tc.frontX);
        Runtime::Reset();
        _items.clear();
        auto back = Item("Back", tc.width, {0, 0, 0.4f});
        Item("Front", InventoryWidth::W20, {tc.frontX, 0, 0});
        StartBoard();
        Step();
        EXPECT_FLOAT_EQ(back->Sensor().ProbeHalfExtents().x, back->Width() / 2);
        EXPECT_EQ(back->Sensor().IsInventoryDetected(), tc.seen);
    }
}

TEST_F(InventoryTest, WidthsAreHundredthsOfTheMember) {
    const std::pair<InventoryWidth, float> cases[] = {{InventoryWidth::W20, 0.2f},
                                                      {InventoryWidth::W30, 0.3f},
                                                      {InventoryWidth::W40, 0.4f},
                                                      {InventoryWidth::W60, 0.6f}};
    for (auto [width, expected] : cases) EXPECT_EQ(BoardTest::MakeItem("Item", width)->Width(), expected);
}

TEST_F(InventoryTest, ASecondSetupThrowsAndChangesNothing) {
    auto item = Item("Item", InventoryWidth::W30, {0, 0, 0});
    item->Setup(InventoryType("Cola"));
    try {
        item->Setup(InventoryType("Milk"));
        FAIL() << "a second set-up went through";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Already inventory setup.");
    }
    EXPECT_EQ(item->InventoryType(), InventoryType("Cola"));
}

TEST_F(InventoryTest, AFlightEndsAtThePathsEndAtTheFinishScale) {
    for (float finishScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "finish scale " << finishScale);
        Runtime::Reset();
        auto item = BoardTest::MakeItem("Item", InventoryWidth::W40, {0.2f, 0, 0.4f});
        const std::vector<Vector3> path = {{0.2f, 0, 0.4f}, {0.2f, 0, -1}, {-0.6f, 0.8f, -1}, {-0.6f, 0.3f, -1}};
        Task<void> flight = item->MovePath(path, 0.5f, finishScale);
        EXPECT_TRUE(item->IsMoving());

        Step(10);  // halfway: still flying, neither at the start nor at the end
        EXPECT_FALSE(flight.IsDone());
        EXPECT_TRUE(item->IsMoving());
        EXPECT_NE(item->Transform().Position(), path.front());
        EXPECT_NE(item->Transform().Position(), path.back());

        driver.RunUntil([&] { return flight.IsDone(); }, 30);
        ASSERT_EQ(flight.Status(), TaskStatus::Succeeded);
        EXPECT_FALSE(item->IsMoving());
        EXPECT_EQ(item->Transform().Position(), path.back());
        EXPECT_EQ(item->Transform().LocalScale(), Vector3(finishScale));
        // The status is the flight owner's to change on arrival.
        EXPECT_EQ(item->CurrentStatus(), Status::Shelf);
    }
}

namespace {

struct FlightOutcome {
    bool arrived = false;
    std::optional<bool> movingWhenCancelled;
};

// What a pick does around a flight: the arrival steps run only if the flight lands.
Task<void> FlyAndArrive(Inventory* item, FlightOutcome* outcome) {
    try {
        Vector3 p0 = item->Transform().Position();
        std::vector<Vector3> path = {p0, {p0.x, p0.y, -1}, {0, 0.5f, -1}};
        co_await item->MovePath(std::move(path), 0.5f, 1.0f);
        outcome->arrived = true;
        item->NotifyPack();
    } catch (const CancelledError&) {
        // The item is destroyed but not freed until this unwinds.
        outcome->movingWhenCancelled = item->IsMoving();
        throw;
    }
}

}  // namespace

TEST_F(InventoryTest, DestroyingAnItemInFlightCancelsTheFlightBeforeItsArrival) {
    auto item = BoardTest::MakeItem("Item", InventoryWidth::W30, {0, 0, 0});
    FlightOutcome outcome;
    Task<void> flight = FlyAndArrive(item.Get(), &outcome);
    Step(5);
    item->Object().Destroy();
    Step();

    EXPECT_FALSE(item);
    EXPECT_EQ(flight.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(outcome.arrived);
    ASSERT_TRUE(outcome.movingWhenCancelled.has_value());
    EXPECT_TRUE(*outcome.movingWhenCancelled);
    EXPECT_EQ(TaskScheduler::ParkedCount(FramePhase::FrameUpdate), 0);
    EXPECT_EQ(TaskScheduler::ParkedCount(FramePhase::EndOfFrameUpdate), 0);
}

// Tearing a board down ends every item's shelf loop wherever it waits, so nothing goes on polling items that
// are gone.
TEST_F(InventoryTest, DestroyingTheBoardEndsTheShelfLoopsWhereverTheyWait) {
    struct Case {
        const char* name;
        int framesBeforeDestroy;  // after the front item starts flying (or, when negative, before any frame)
    } cases[] = {
        {"before the first probe", -1},
        {"following the item in front", 1},
        {"sliding forward", 12},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Runtime::Reset();
        _items.clear();
        auto a = Item("A", InventoryWidth::W30, {0, 0, 0});
        auto b = Item("B", InventoryWidth::W30, {0, 0, 0.4f});
        auto c = Item("C", InventoryWidth::W30, {0, 0, 0.8f});
        StartBoard();
        Task<void> flight;
        if (tc.framesBeforeDestroy >= 0) {
            Step(2);
            flight = FlyAway(a);
            Step(tc.framesBeforeDestroy);
        }
        if (tc.framesBeforeDestroy == 12) {
            EXPECT_TRUE(b->IsMoving());
        }
        for (auto& item : _items) item->Object().Destroy();
        Step();
        for (int phase = 0; phase < FramePhaseCount; ++phase)
            EXPECT_EQ(TaskScheduler::ParkedCount(static_cast<FramePhase>(phase)), 0) << "phase " << phase;
    }
}

TEST_F(InventoryTest, ARefusedTapSetsTheCancelTrigger) {
    auto item = Item("Item", InventoryWidth::W30, {0, 0, 0});
    auto animator = item->Transform().Child(0)->AddComponent<StateAnimator>();
    animator->SetController(AnimationController::FromJsonText(R"({
        "parameters": [{"name": "Cancel", "type": "trigger"}],
        "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]}]
    })"));
    item->PlayCancel();
    EXPECT_TRUE(item->Animator() == animator);
    EXPECT_EQ(animator->TriggersSet(), std::vector<std::string>{"Cancel"});
}
