// The conveyor and its belt: where the boxes stand after each move, how long a move takes, how the belt pieces
// wrap, and what a refused box or a paused game does to the line. Frames are 1/32 s, so the belt moves exactly
// 0.0625 a frame.

#include "_Game/Scripts/Conveyor.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "Engine/Fields.h"
#include "Engine/Time.h"
#include "_Game/Scripts/BeltController.h"

using namespace Engine;
using BoardTest::Apple;
using BoardTest::Bread;
using BoardTest::Milk;
using Game::BeltController;
using Game::Conveyor;

namespace {

// A power of two, so the float sums of 0.0625 a frame stay exact and the tests can count frames.
// The belt's speed works out at 2 units a second.
constexpr double Dt = 1.0 / 32.0;

const char* const ConveyorKey = "Assets/_Game/Test/Conveyor.prefab";

// The conveyor as the scene lays it out: the line's centre, the belt root with its two pieces.
const char* const ConveyorJson = R"({"objects":[{"name":"Conveyor",
    "components":[{"type":"Game.Conveyor","fields":{"_center":"Conveyor/Center","_beltController":"Conveyor/Belt",
        "_packingBox3Template":"Assets/_Game/Test/PackingBox3.prefab"}}],
    "children":[
      {"name":"Center","position":[0,0.4,-1.6]},
      {"name":"Belt","components":[{"type":"Game.BeltController","fields":{"_belt1":"Conveyor/Belt/Piece1",
          "_belt2":"Conveyor/Belt/Piece2"}}],
       "children":[{"name":"Piece1","position":[0,0,-1.6]},{"name":"Piece2","position":[-2,0,-1.6]}]}]}]})";

// Builds a fresh conveyor from the prefab text for each test. The tests set up a level, start a
// move, then step frames and read the boxes' world positions.
class ConveyorTest : public BoardTest::BoardContentTest {
protected:
    void SetUp() override {
        BoardContentTest::SetUp();
        driver.SetFrameTime(Dt);
        // The prefab text must be written under its key before the load on the next line can find
        // it.
        Write(ConveyorKey, ConveyorJson);
        conveyorTemplate = AssetStore::LoadNow<PrefabAsset>(ConveyorKey);
        conveyor = conveyorTemplate->Instantiate()->GetComponent<Conveyor>();
    }
    void TearDown() override {
        // The fixture lets go of the prefab before the base class tears down what the content was
        // loaded from.
        conveyorTemplate.reset();
        BoardContentTest::TearDown();
    }

    // Each inner list is the goals of one box, in line order, so the number of lists is the number
    // of boxes.
    void SetupLevel(std::vector<std::vector<int32_t>> goals) {
        Game::Data::Goals g;
        g.Ids = std::move(goals);
        conveyor->Setup(g, thumbnailLoader);
    }
    // World positions, so they include how far the belt has carried the boxes.
    std::vector<float> BoxXs() const {
        std::vector<float> xs;
        for (const auto& box : conveyor->PackingBoxes()) xs.push_back(box->Transform().Position().x);
        return xs;
    }
    // Runs the move to its end; gives the frames it took.
    int RunMove(const Task<void>& move) {
        int frames = 0;
        // The cap turns a move that never ends into a failed status check below instead of a hung
        // test run.
        while (!move.IsDone() && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(move.Status(), TaskStatus::Succeeded);
        return frames;
    }
    static void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
        // Stops here on a length mismatch, so the loop cannot index past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "box " << i;
    }

    std::shared_ptr<PrefabAsset> conveyorTemplate;
    Ref<Conveyor> conveyor;
};

TEST_F(ConveyorTest, BoxesRollToThePackingPointOneAfterAnother) {
    SetupLevel({{Apple}, {Milk}, {Bread}});
    // The first box starts 1.5 before the centre at x = 0 and each next one 0.9 further back:
    // -1.5, -2.4, -3.3. Height and depth come from the Center object.
    ExpectXs(BoxXs(), {-1.5f, -2.4f, -3.3f});
    for (const auto& box : conveyor->PackingBoxes()) {
        EXPECT_FLOAT_EQ(box->Transform().Position().y, 0.4f);
        EXPECT_FLOAT_EQ(box->Transform().Position().z, -1.6f);
    }

    RunMove(conveyor->MoveStart());
    ExpectXs(BoxXs(), {0, -0.9f, -1.8f});
    EXPECT_EQ(conveyor->CurrentPackingBoxIndex(), 0);
    EXPECT_EQ(conveyor->CurrentPackingBox(), conveyor->PackingBoxes()[0]);

    // MoveNext carries the line one spacing of 0.9 and advances the current index with it.
    RunMove(conveyor->MoveNext());
    ExpectXs(BoxXs(), {0.9f, 0, -0.9f});
    EXPECT_EQ(conveyor->CurrentPackingBox(), conveyor->PackingBoxes()[1]);

    RunMove(conveyor->MoveNext());
    // After the second MoveNext the boxes stand at 1.8, 0.9 and 0. MoveFinish adds 1.8 to each but
    // leaves the index on the last box.
    RunMove(conveyor->MoveFinish());
    ExpectXs(BoxXs(), {3.6f, 2.7f, 1.8f});
    EXPECT_EQ(conveyor->CurrentPackingBoxIndex(), 2);
}

// The belt's root keeps its x from level to level; the next level's boxes still start 1.5 before the point.
TEST_F(ConveyorTest, ANewLevelReplacesTheBoxesWhereverTheBeltStands) {
    SetupLevel({{Apple}, {Milk}});
    RunMove(conveyor->MoveStart());
    // A copy of the list, so the old boxes can still be checked after the second setup has
    // replaced them.
    auto old = conveyor->PackingBoxes();
    SetupLevel({{Bread}, {Bread}, {Milk}});
    ExpectXs(BoxXs(), {-1.5f, -2.4f, -3.3f});
    // The old boxes are checked only after a frame has passed, when their references must have
    // turned false.
    Step();
    for (const auto& box : old) EXPECT_FALSE(box);
    // Two belt pieces and the three new boxes; none of the old boxes is still a child.
    EXPECT_EQ(conveyor->Belt()->Object().ChildCount(), 2 + 3);
}

TEST_F(ConveyorTest, AMoveEndsInTheFrameAfterTheBeltArrives) {
    struct Case {
        float distance;
        int framesToArrive;  // at 0.0625 a frame
    };
    // Frames are the distance over 0.0625, rounded up: 1.5 gives 24, 0.9 gives 14.4 and so 15, 1.8
    // gives 28.8 and so 29. The last frame is cut short to land on the distance: for 0.9, 14
    // frames cover 0.875 and the 15th adds only 0.025.
    for (const Case c : {Case{1.5f, 24}, Case{0.9f, 15}, Case{1.8f, 29}}) {
        auto belt = conveyor->Belt();
        // The belt is not put back between cases, so each one measures from where the last ended.
        const float start = belt->Transform().Position().x;
        belt->MoveNext(c.distance);
        Step(c.framesToArrive);
        EXPECT_FLOAT_EQ(belt->Transform().Position().x, start + c.distance) << c.distance;
        // Arriving and ending are separate frames: the belt already stands at its goal but still
        // counts as moving until the next step.
        EXPECT_TRUE(belt->IsMoving()) << c.distance;
        Step();
        EXPECT_FALSE(belt->IsMoving()) << c.distance;
        EXPECT_EQ(belt->CurrentState(), BeltController::State::Idle);
    }
}

TEST_F(ConveyorTest, APausedGameHoldsTheBeltWithoutEndingItsMove) {
    SetupLevel({{Apple}, {Milk}});
    auto move = conveyor->MoveStart();
    // Ten frames cover 0.625 of the 1.5, so the pause falls in the middle of the move.
    Step(10);
    Time::SetTimeScale(0);
    Step(3);
    EXPECT_TRUE(conveyor->Belt()->IsMoving());
    EXPECT_FALSE(move.IsDone());
    Time::SetTimeScale(1);
    // The same task is picked up again, and the box still lands on the packing point, so the
    // paused frames added no distance.
    RunMove(move);
    EXPECT_FLOAT_EQ(conveyor->CurrentPackingBox()->Transform().Position().x, 0);
}

TEST_F(ConveyorTest, BeltPiecesJumpBackTwoLengthsOnReachingTwo) {
    struct Case {
        float start;
        float after;  // one frame of 0.0625 later
    };
    // 1.875 moves to 1.9375 and stays. 1.9375 reaches exactly 2 and jumps back by 4 to -2, so the
    // limit itself already wraps. The last row crosses no limit and lands on 0.
    const Case cases[] = {{1.875f, 1.9375f}, {1.9375f, -2.0f}, {-0.0625f, 0.0f}};
    for (const Case& c : cases) {
        auto belt = conveyor->Belt();
        Ref<SceneObject> piece = belt->Object().Find("Piece1");
        Vector3 p = piece->Position();
        piece->SetPosition({c.start, p.y, p.z});
        belt->MoveNext(1);
        Step();
        EXPECT_FLOAT_EQ(piece->Position().x, c.after) << c.start;
        // A move of 1 takes 16 frames and one more to end, so with the step above these 20 leave
        // the belt idle before the next case.
        Step(20);
    }
}

TEST_F(ConveyorTest, ARefusedBoxStopsTheSetupAndLeavesNoBoxBehind) {
    try {
        // The second box has four goals and is refused. The first is already listed by then, and
        // the third is never reached.
        SetupLevel({{Apple}, {Apple, Milk, Bread, Milk}, {Bread}});
        FAIL() << "a box of four goals was taken";
    } catch (const std::runtime_error& e) {
        // The text says there are too many goals and ends with the refused count.
        EXPECT_EQ(std::string(e.what()), "ゴールの数が多すぎます: 4");
    }
    ASSERT_EQ(conveyor->PackingBoxes().size(), 1u);
    Step();
    // Only the belt pieces and the box that was listed ride on the belt.
    EXPECT_EQ(conveyor->Belt()->Object().ChildCount(), 2 + 1);
}

TEST_F(ConveyorTest, PackedBoxesAreCountedWhereverTheyStand) {
    SetupLevel({{Apple}, {Milk}, {Bread}});
    EXPECT_EQ(conveyor->PackedCount(), 0);
    EXPECT_FALSE(conveyor->IsCompleted());
    // Reserve has to accept the item before Pack puts it in; each box here has a single goal, so
    // one item fills it.
    auto fill = [&](size_t box, const char* type) {
        auto item = Item(type, Game::InventoryWidth::W20, {});
        auto target = conveyor->PackingBoxes()[box];
        ASSERT_TRUE(target->Reserve(*item).Ok);
        target->Pack(*item);
    };
    // No move has run, so this box is packed while it is still away from the packing point.
    fill(2, "Bread");
    EXPECT_EQ(conveyor->PackedCount(), 1);
    EXPECT_TRUE(conveyor->IsCompleted());  // only the last box is looked at
    fill(0, "Apple");
    EXPECT_EQ(conveyor->PackedCount(), 2);

    // With no boxes there is no last or current one, and both calls throw instead of answering
    // false or null.
    SetupLevel({});
    EXPECT_THROW(conveyor->IsCompleted(), std::out_of_range);
    EXPECT_THROW(conveyor->CurrentPackingBox(), std::out_of_range);
}

}  // namespace
