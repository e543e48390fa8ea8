/*
 * Checks which colliders box and ray queries report, in what order and with what distances, points
 * and normals. Tests build scene objects with box colliders, call PhysicsWorld::Step to make the
 * world take in their poses, and only then query; a change made after the step shows up in the
 * next one, except that a disabled, inactive or destroyed collider drops out at once. Parameter
 * tables cover single rules, a crowded grid covers updates between two steps, and a seeded random
 * board is compared with a plain walk over recorded boxes. The last tests cover automatic
 * stepping, copying and the written form of a collider.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/Instantiator.h"
#include "Engine/Assets/ObjectFile.h"
#include "Engine/Fields.h"
#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// Looked up while the program's statics are initialised, not inside a fixture, so the layer name
// must already resolve at that point.
const int InventoryLayer = Layers::NameToLayer("Inventory");

// Builds an object with one box collider and returns the collider; the object is reached through
// it. Size is the full edge length in the object's own space, so a parent's scale multiplies it.
// The box cannot be found by a query until the world is stepped.
Ref<Collider> MakeBox(const std::string& name, Vector3 position, Vector3 size, int layer = InventoryLayer,
                      SceneObject* parent = nullptr) {
    auto o = SceneObject::Create(name, parent);
    o->SetLayer(layer);
    // This is a world position and is set after the parent is attached: under a parent at x = 10
    // with scale 2, {10, 0, 0} still ends up at x = 10.
    o->SetPosition(position);
    auto c = o->AddComponent<Collider>();
    c->SetSize(size);
    return c;
}

// Lists the overlapped colliders' names in the order the query reports them, which several tests
// compare directly. The buffer holds ten, so a crowded spot gives at most ten names.
std::vector<std::string> NamesInBox(Vector3 centre, Vector3 half, uint32_t mask = Layers::Everything) {
    std::array<Ref<Collider>, 10> buffer;
    int n = PhysicsWorld::CollidersInBox(centre, half, buffer, mask);
    std::vector<std::string> names;
    // A reference that no longer points at a collider is turned into a marker name, so a wrongly
    // reported dead collider shows up as a readable mismatch instead of being dereferenced.
    for (int i = 0; i < n; ++i) names.push_back(buffer[i] ? buffer[i]->Object().Name() : "(destroyed)");
    return names;
}

// Probes on all layers with a box 0.2 wide. A unit box at the origin ends at 0.5, so a probe at x
// = 5, covering 4.9 to 5.1, is well clear of it.
bool FoundAt(Vector3 centre) { return !NamesInBox(centre, {0.1f, 0.1f, 0.1f}).empty(); }

}  // namespace

// ------------------------------------------------------------------ which colliders a query sees

struct SeenCase {
    const char* name;
    std::function<void(Ref<Collider>&, HeadlessDriver&)> change;  // after the collider was stepped at A
    bool stepAfter;                                               // step the world again after the change
    // Both answers are needed: a moved box must appear at the new place and also be gone from the
    // old one.
    bool seenAtA, seenAtB;
};

class QuerySees : public EngineTest, public ::testing::WithParamInterface<SeenCase> {};

// A collider stands at A when the world is stepped; then something happens to it (B is 5 units away).
TEST_P(QuerySees, OnlyLiveCollidersAtTheirSteppedPose) {
    const Vector3 a{0, 0, 0}, b{5, 0, 0};
    auto parent = SceneObject::Create("parent");
    // The box hangs under a parent at the origin so that cases can move, deactivate or destroy it
    // through the parent alone.
    auto collider = MakeBox("box", a, {1, 1, 1}, InventoryLayer, parent.Get());
    PhysicsWorld::Step(Time::FixedStep);
    // The change runs after the first step, so without a second step the queries face a world
    // whose record is older than the scene.
    GetParam().change(collider, driver);
    if (GetParam().stepAfter) PhysicsWorld::Step(Time::FixedStep);
    EXPECT_EQ(FoundAt(a), GetParam().seenAtA);
    EXPECT_EQ(FoundAt(b), GetParam().seenAtB);
}

// The cases come in pairs around one rule: pose and size count as they were at the last step,
// while being active, enabled and alive counts as it is at the query. So a moved box is still seen
// at A, but a deactivated one is gone without another step.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuerySees,
    ::testing::Values(
        SeenCase{"unchanged", [](auto&, auto&) {}, false, true, false},
        SeenCase{"moved_not_yet_stepped",
                 [](auto& c, auto&) {
                     c->Object().SetPosition({5, 0, 0});
                 },
                 false, true, false},
        SeenCase{"moved_and_stepped",
                 [](auto& c, auto&) {
                     c->Object().SetPosition({5, 0, 0});
                 },
                 true, false, true},
        SeenCase{"parent_moved_not_yet_stepped",
                 [](auto& c, auto&) {
                     // The parent and the box both start at the origin, so moving the parent to x
                     // = 5 would carry the box exactly to B once the world is stepped.
                     c->Object().Parent()->SetPosition({5, 0, 0});
                 },
                 false, true, false},
        SeenCase{"resized_not_yet_stepped",
                 [](auto& c, auto&) {
                     // A width of 11 would span -5.5 to 5.5 and reach B at 5, so not being seen
                     // there shows that the size also comes from the last step.
                     c->SetSize({11, 1, 1});
                 },
                 false, true, false},
        SeenCase{"deactivated", [](auto& c, auto&) { c->Object().SetActive(false); }, false, false, false},
        SeenCase{"parent_deactivated", [](auto& c, auto&) { c->Object().Parent()->SetActive(false); }, false, false,
                 false},
        SeenCase{"deactivated_then_stepped", [](auto& c, auto&) { c->Object().SetActive(false); }, true, false, false},
        SeenCase{"disabled", [](auto& c, auto&) { c->SetEnabled(false); }, false, false, false},
        SeenCase{"reenabled_not_yet_stepped",
                 [](auto& c, auto&) {
                     c->SetEnabled(false);
                     // Stepping while the collider is disabled leaves it out of the world's
                     // record, so enabling it again is not enough to be seen; it has to wait for
                     // another step.
                     PhysicsWorld::Step(Time::FixedStep);
                     c->SetEnabled(true);
                 },
                 false, false, false},
        SeenCase{"destroyed_at_end_of_frame",
                 [](auto& c, auto& d) {
                     c->Object().Destroy();
                     // Destruction takes effect at the end of the frame, so a frame has to run
                     // before the query. That frame does not step the world, because stepping is
                     // left to scripts by default.
                     d.Step();
                 },
                 false, false, false},
        SeenCase{"collider_destroyed_with_its_parent",
                 [](auto& c, auto& d) {
                     // Destroying the parent takes the child collider with it. The case then steps
                     // the world, which has to cope with a collider it recorded earlier and that
                     // is now gone.
                     c->Object().Parent()->Destroy();
                     d.Step();
                 },
                 true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ColliderAddedAfterTheStepIsNotSeenUntilTheNext) {
    MakeBox("late", {0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(FoundAt({0, 0, 0}));
    PhysicsWorld::Step(Time::FixedStep);
    EXPECT_TRUE(FoundAt({0, 0, 0}));
}

TEST_F(EngineTest, QueriesFilterByLayerMask) {
    MakeBox("item", {0, 0, 0}, {1, 1, 1}, InventoryLayer);
    // Both boxes fill the same space, so the mask alone decides which one a query reports.
    MakeBox("board", {0, 0, 0}, {1, 1, 1}, Layers::NameToLayer("Board"));
    PhysicsWorld::Step(Time::FixedStep);
    const Vector3 half{0.1f, 0.1f, 0.1f};
    EXPECT_EQ(NamesInBox({0, 0, 0}, half, Layers::Mask("Inventory")), std::vector<std::string>{"item"});
    // With both layers allowed the names come in creation order. The parentheses around the
    // expected vector are required: the macro would otherwise split its argument at the comma
    // inside the braces.
    EXPECT_EQ(NamesInBox({0, 0, 0}, half, Layers::Mask("Board", "Inventory")),
              (std::vector<std::string>{"item", "board"}));
    EXPECT_TRUE(NamesInBox({0, 0, 0}, half, Layers::Mask("Stock")).empty());
    // The ray passes through both boxes, so a single hit shows that rays filter by layer as well.
    auto hits = PhysicsWorld::EveryHitAlongRay({{0, 0, -5}, {0, 0, 1}}, 100, Layers::Mask("Board"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Collider->Object().Name(), "board");
}

TEST_F(EngineTest, OverlapResultsStopAtTheEndOfTheBuffer) {
    for (int i = 0; i < 4; ++i) MakeBox("b" + std::to_string(i), {0, 0, 0}, {1, 1, 1});
    PhysicsWorld::Step(Time::FixedStep);
    std::array<Ref<Collider>, 3> buffer;
    // Four boxes overlap but there is room for two: the count returned is what was written, not
    // what matched, and the third slot must stay untouched.
    EXPECT_EQ(PhysicsWorld::CollidersInBox({0, 0, 0}, {1, 1, 1}, std::span(buffer).first(2)), 2);
    EXPECT_FALSE(buffer[2]);
    // A buffer with no room is valid input and gives zero rather than an error.
    EXPECT_EQ(PhysicsWorld::CollidersInBox({0, 0, 0}, {1, 1, 1}, std::span<Ref<Collider>>{}), 0);
}

// ------------------------------------------------------------------ shape of the overlap

struct OverlapCase {
    const char* name;
    Vector3 colliderPosition;
    // Angles are in degrees: 180 about y is the half turn, 45 the eighth turn.
    Vector3 colliderEuler;
    // The collider is given by its full size but the query by half its size, so a size of 1
    // matches a half extent of 0.5.
    Vector3 colliderSize;
    Vector3 queryCentre, queryHalf;
    bool overlaps;
};

class OverlapShape : public EngineTest, public ::testing::WithParamInterface<OverlapCase> {};

// Strict means that touching is not overlapping: unit cubes 1 apart do not overlap, at 0.999 they
// do. Exact means the turned box counts, not its bounds. Turned by 45 degrees, the cube's bounds
// reach 0.707, yet the query at {0.65, 0, 0.65} has its nearest corner at 0.55 on both axes, which
// is 0.778 along the diagonal and beyond the face at 0.5. The query at x = 0.6 starts at 0.45 and
// so catches the tip at 0.707.
TEST_P(OverlapShape, IsStrictAndExactForTurnedBoxes) {
    const OverlapCase& c = GetParam();
    auto box = MakeBox("box", c.colliderPosition, c.colliderSize);
    // The turn must be applied before the step, since the step fixes the pose the query is tested
    // against.
    box->Object().SetEulerAngles(c.colliderEuler);
    PhysicsWorld::Step(Time::FixedStep);
    EXPECT_EQ(!NamesInBox(c.queryCentre, c.queryHalf).empty(), c.overlaps);
}

// A unit cube at the origin unless said otherwise; queries are boxes of half size 0.5 (or as given).
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapShape,
    ::testing::Values(
        OverlapCase{"same_place", {}, {}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        OverlapCase{"face_touching_x", {}, {}, {1, 1, 1}, {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false},
        OverlapCase{"face_touching_y", {}, {}, {1, 1, 1}, {0, -1, 0}, {0.5f, 0.5f, 0.5f}, false},
        OverlapCase{"face_touching_z", {}, {}, {1, 1, 1}, {0, 0, 1}, {0.5f, 0.5f, 0.5f}, false},
        OverlapCase{"edge_touching", {}, {}, {1, 1, 1}, {1, 1, 0}, {0.5f, 0.5f, 0.5f}, false},
        OverlapCase{"corner_touching", {}, {}, {1, 1, 1}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, false},
        OverlapCase{"just_overlapping", {}, {}, {1, 1, 1}, {0.999f, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        OverlapCase{"apart", {}, {}, {1, 1, 1}, {2, 0, 0}, {0.5f, 0.5f, 0.5f}, false},
        OverlapCase{"query_inside_collider", {}, {}, {1, 1, 1}, {0.1f, 0.1f, 0.1f}, {0.01f, 0.01f, 0.01f}, true},
        OverlapCase{"collider_inside_query", {}, {}, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, {3, 3, 3}, true},
        OverlapCase{"negative_half_extents", {}, {}, {1, 1, 1}, {0.9f, 0, 0}, {-0.5f, -0.5f, -0.5f}, true},
        OverlapCase{"flat_query_inside", {}, {}, {1, 1, 1}, {0, 0, 0}, {0.2f, 0, 0.2f}, true},
        // Half a turn about y changes nothing for a box: the board's items.
        OverlapCase{"half_turn_touching",
                    {0, 0, 0},
                    {0, 180, 0},
                    {0.5f, 0.25f, 0.5f},
                    {0, 0, -0.5f},
                    {0.25f, 0.125f, 0.25f},
                    false},
        OverlapCase{"half_turn_touching_side",
                    {0, 0, 0},
                    {0, 180, 0},
                    {0.5f, 0.25f, 0.5f},
                    {0.5f, 0, 0},
                    {0.25f, 0.125f, 0.25f},
                    false},
        OverlapCase{"half_turn_overlapping",
                    {0, 0, 0},
                    {0, 180, 0},
                    {0.5f, 0.25f, 0.5f},
                    {0, 0, -0.49f},
                    {0.25f, 0.125f, 0.25f},
                    true},
        // An eighth of a turn: the query sits in the corner of the turned box's bounds but outside the box.
        OverlapCase{
            "eighth_turn_outside_corner", {}, {0, 45, 0}, {1, 1, 1}, {0.65f, 0, 0.65f}, {0.1f, 0.1f, 0.1f}, false},
        OverlapCase{"eighth_turn_at_tip", {}, {0, 45, 0}, {1, 1, 1}, {0.6f, 0, 0}, {0.15f, 0.15f, 0.15f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent's scale of 2 applies to size and centre offset alike, so the box is 2 high with its
// middle at y = 2 and spans 1 to 3. Probes reach 0.1 each way: those at 2.9 and 1.1 lie just
// inside the ends, while those at 0 and 3.2 miss.
TEST_F(EngineTest, ColliderFollowsObjectScaleCentreAndParentPose) {
    auto parent = SceneObject::Create("shelf");
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    auto box = MakeBox("box", {10, 0, 0}, {1, 1, 1}, InventoryLayer, parent.Get());
    box->SetCentre({0, 1, 0});  // in the object's space: 2 world units up
    PhysicsWorld::Step(Time::FixedStep);
    EXPECT_TRUE(FoundAt({10, 2.9f, 0}));
    EXPECT_TRUE(FoundAt({10, 1.1f, 0}));
    EXPECT_FALSE(FoundAt({10, 0, 0}));
    EXPECT_FALSE(FoundAt({10, 3.2f, 0}));
}

// ------------------------------------------------------------------ rays

TEST_F(EngineTest, RayThroughStackedCollidersReportsTheNearestFirst) {
    // Five boxes 1 apart along z, created far to near so the colliders' own order is the reverse of distance.
    for (int i = 4; i >= 0; --i) MakeBox("z" + std::to_string(i), {0, 0, float(i) * 2.0f}, {1, 1, 1});
    PhysicsWorld::Step(Time::FixedStep);
    // The ray runs slightly off the boxes' middle but inside their faces, so it enters each
    // through the face toward -z.
    const Ray ray{{0.2f, 0.1f, -3}, {0, 0, 2}};  // direction not unit: distances are still world units

    std::array<RayHit, 5> hits;
    ASSERT_EQ(PhysicsWorld::HitsAlongRay(ray, 200, hits, Layers::Mask("Inventory")), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hits[i].Collider->Object().Name(), "z" + std::to_string(i));
        // From z = -3 to the first face at -0.5 is 2.5, and each further box adds 2. Counted in
        // lengths of the direction, the first would wrongly come out as 1.25.
        EXPECT_FLOAT_EQ(hits[i].Distance, 2.5f + 2.0f * float(i));
        EXPECT_TRUE(Math::Approximately(hits[i].Point, {0.2f, 0.1f, float(i) * 2.0f - 0.5f}));
        EXPECT_TRUE(Math::Approximately(hits[i].Normal, {0, 0, -1}));
    }

    // A short buffer must hold the nearest hits, not the first ones met: z4 was created first, so
    // filling up in collider order would give z4 and z3.
    std::array<RayHit, 2> two;
    ASSERT_EQ(PhysicsWorld::HitsAlongRay(ray, 200, two), 2);
    EXPECT_EQ(two[0].Collider->Object().Name(), "z0");
    EXPECT_EQ(two[1].Collider->Object().Name(), "z1");

    auto all = PhysicsWorld::EveryHitAlongRay(ray, 200);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front().Collider->Object().Name(), "z0");
    EXPECT_EQ(all.back().Collider->Object().Name(), "z4");

    // The largest distance cuts the far ones; a box whose entry lies exactly at it still counts.
    EXPECT_EQ(PhysicsWorld::EveryHitAlongRay(ray, 4.5f).size(), 2u);
    // The first face is 2.5 away, so 2.4 stops short of it. With 4.5 the second box, entered at
    // exactly 2.5 + 2, is still included.
    EXPECT_EQ(PhysicsWorld::EveryHitAlongRay(ray, 2.4f).size(), 0u);
}

struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
    // Distance and normal are compared only when a hit is expected; the cases that miss leave them
    // at zero.
    float distance;
    Vector3 normal;
};

class RayShape : public EngineTest, public ::testing::WithParamInterface<RayCase> {};

// Against one unit cube at the origin turned half a turn about y.
TEST_P(RayShape, EntersTheBoxOrNot) {
    const RayCase& c = GetParam();
    auto box = MakeBox("box", {0, 0, 0}, {1, 1, 1});
    // The half turn makes the box's own x and z axes point the other way, so the expected normals
    // hold only if they are reported in world space and face the incoming ray.
    box->Object().SetEulerAngles({0, 180, 0});
    PhysicsWorld::Step(Time::FixedStep);
    auto hits = PhysicsWorld::EveryHitAlongRay(c.ray, c.maxDistance);
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
    // Without a hit the list is empty, so the reads of the first element below must not be
    // reached.
    if (!c.hits) return;
    EXPECT_NEAR(hits[0].Distance, c.distance, 1e-5f);
    EXPECT_TRUE(Math::Approximately(hits[0].Normal, c.normal));
}

// A hit means entering the box from outside: a start inside, a ray sliding along the face at y =
// 0.5, a zero direction and a negative largest distance all give none. In the slanted case x
// reaches its face after 1.5 and z after 1.0; the later of the two is the entry, so the normal is
// along -x and the distance is 1.5 times the square root of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayShape,
    ::testing::Values(RayCase{"from_below", {{0, -3, 0}, {0, 1, 0}}, 10, true, 2.5f, {0, -1, 0}},
                      RayCase{"from_the_right", {{4, 0.3f, 0}, {-1, 0, 0}}, 10, true, 3.5f, {1, 0, 0}},
                      RayCase{"slanted", {{-2, 0, -1.5f}, {1, 0, 1}}, 10, true, 1.5f * 1.41421356f, {-1, 0, 0}},
                      RayCase{"pointing_away", {{0, 0, -3}, {0, 0, -1}}, 10, false, 0, {}},
                      RayCase{"passing_by", {{0, 0.6f, -3}, {0, 0, 1}}, 10, false, 0, {}},
                      RayCase{"grazing_a_face", {{0, 0.5f, -3}, {0, 0, 1}}, 10, false, 0, {}},
                      RayCase{"too_short", {{0, 0, -3}, {0, 0, 1}}, 2.4f, false, 0, {}},
                      RayCase{"starting_inside", {{0, 0, 0}, {0, 0, 1}}, 10, false, 0, {}},
                      RayCase{"zero_direction", {{0, 0, -3}, {0, 0, 0}}, 10, false, 0, {}},
                      RayCase{"negative_largest_distance", {{0, 0, -3}, {0, 0, 1}}, -1, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first two boxes are entered at 4.5 and the shifted one at 4.3. With two places, the tie for
// the second must go to the collider created first, so results do not depend on how the search
// visits boxes.
TEST_F(EngineTest, RayHitsAtEqualDistanceKeepTheCollidersOrder) {
    MakeBox("first", {0, 0, 0}, {1, 1, 1});
    MakeBox("second", {0, 0, 0}, {1, 1, 1});
    MakeBox("nearer", {0, 0, -0.2f}, {1, 1, 1});
    PhysicsWorld::Step(Time::FixedStep);
    std::array<RayHit, 2> hits;
    // The farther pair competes for the one place left after the nearer box.
    ASSERT_EQ(PhysicsWorld::HitsAlongRay({{0, 0, -5}, {0, 0, 1}}, 100, hits), 2);
    EXPECT_EQ(hits[0].Collider->Object().Name(), "nearer");
    EXPECT_EQ(hits[1].Collider->Object().Name(), "first");
}

// ------------------------------------------------------------------ a crowded board

// A board of 8 by 12 unit boxes on a 1.5 grid, with one place left empty (lane 3, row 5); the queries sort the
// boxes into cells near each other, and one of them, "target" (lane 5, row 6), changes after the first step.
struct CrowdCase {
    const char* name;
    std::function<void(Ref<Collider>&, HeadlessDriver&)> change;  // before the second step
    // The three probed spots are the target's starting place, the gap in the grid and a point well
    // outside the board, all looked at after the second step.
    bool seenAtOld, seenAtEmptyPlace, seenFarOff;
    // Applies only to the search for the target; the neighbours are checked on all layers. Cases
    // that leave it out use the default.
    uint32_t mask = Layers::Everything;
};

class CrowdedBoard : public EngineTest, public ::testing::WithParamInterface<CrowdCase> {
protected:
    // Unit boxes 1.5 apart leave gaps of 0.5, so a probe reaching 0.2 each way from a place meets
    // just the box standing there.
    static Vector3 Place(int lane, int row) { return {float(lane) * 1.5f, 0, float(row) * 1.5f}; }
    static Vector3 FarOff() { return {40, 3, -25}; }

    static std::vector<std::string> NamesNear(Vector3 at, uint32_t mask) {
        return NamesInBox(at, {0.2f, 0.2f, 0.2f}, mask);
    }
    // Leaves out the target because a grown one may cover its neighbours' places; what remains
    // must be exactly the untouched boxes.
    static std::vector<std::string> OthersNear(Vector3 at) {
        auto names = NamesNear(at, Layers::Everything);
        std::erase(names, "target");
        return names;
    }
};

TEST_P(CrowdedBoard, FindsTheChangedBoxOnlyWhereItNowStands) {
    const CrowdCase& c = GetParam();
    // The holder stays at the origin, so the target's position is the same in its parent's space
    // and in the world. Only the target hangs under it, so cases acting on the parent leave the
    // other boxes alone.
    auto holder = SceneObject::Create("holder");
    Ref<Collider> target;
    for (int lane = 0; lane < 8; ++lane)
        for (int row = 0; row < 12; ++row) {
            if (lane == 3 && row == 5) continue;
            const bool isTarget = lane == 5 && row == 6;
            auto box = MakeBox(isTarget ? "target" : "box", Place(lane, row), {1, 1, 1}, InventoryLayer,
                               isTarget ? holder.Get() : nullptr);
            if (isTarget) target = box;
        }
    // The first step records the target at its old place. The one after the change must then bring
    // that record up to date, removing the old entry as well as adding the new.
    PhysicsWorld::Step(Time::FixedStep);
    c.change(target, driver);
    PhysicsWorld::Step(Time::FixedStep);

    auto seen = [&](Vector3 at) {
        auto names = NamesNear(at, c.mask);
        return std::find(names.begin(), names.end(), "target") != names.end();
    };
    EXPECT_EQ(seen(Place(5, 6)), c.seenAtOld);
    EXPECT_EQ(seen(Place(3, 5)), c.seenAtEmptyPlace);
    EXPECT_EQ(seen(FarOff()), c.seenFarOff);
    // The boxes around it are where they were.
    for (Vector3 at : {Place(5, 5), Place(4, 6), Place(0, 0), Place(7, 11)})
        EXPECT_EQ(OthersNear(at), std::vector<std::string>{"box"});
    EXPECT_TRUE(OthersNear(Place(3, 5)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdedBoard,
    ::testing::Values(CrowdCase{"unchanged", [](auto&, auto&) {}, true, false, false},
                      CrowdCase{"moved_to_the_empty_place",
                                [](auto& c, auto&) {
                                    // This is Place(3, 5), that is 3 * 1.5 and 5 * 1.5, written
                                    // out because Place is a protected member that cannot be
                                    // called from here. It has to follow any change to the grid.
                                    c->Object().SetPosition({4.5f, 0, 7.5f});
                                },
                                false, true, false},
                      CrowdCase{"moved_far_off_the_board",
                                [](auto& c, auto&) {
                                    c->Object().SetPosition({40, 3, -25});
                                },
                                false, false, true},
                      CrowdCase{"carried_by_its_parent",
                                [](auto& c, auto&) {
                                    // The target keeps its offset of {7.5, 0, 9} from the holder,
                                    // so the holder goes to {32.5, 3, -34} for the target to land
                                    // at {40, 3, -25}.
                                    c->Object().Parent()->SetPosition({40 - 7.5f, 3, -25 - 9});
                                },
                                false, false, true},
                      CrowdCase{"grown_over_the_empty_place",
                                [](auto& c, auto&) {
                                    // Around {7.5, 0, 9} this spans x 4 to 11 and z 7 to 11,
                                    // covering the gap at {4.5, 0, 7.5} while still covering the
                                    // old place, and some neighbours too.
                                    c->SetSize({7, 1, 4});
                                },
                                true, true, false},
                      CrowdCase{"resized_and_recentred_onto_the_empty_place",
                                [](auto& c, auto&) {
                                    c->SetSize({4, 1, 1});
                                    // The collider's middle moves to {6, 0, 7.5} while the object
                                    // stays put, so it spans x 4 to 8 and z 7 to 8. That covers
                                    // the gap but not the old place at z = 9, which shows that the
                                    // object's position alone does not decide where a box is
                                    // filed.
                                    c->SetCentre({-1.5f, 0, -1.5f});
                                },
                                false, true, false},
                      CrowdCase{"moved_to_another_layer",
                                [](auto& c, auto&) { c->Object().SetLayer(Layers::NameToLayer("Board")); }, false,
                                false, false, Layers::Mask("Inventory")},
                      CrowdCase{"found_on_its_new_layer",
                                [](auto& c, auto&) { c->Object().SetLayer(Layers::NameToLayer("Board")); }, true, false,
                                false, Layers::Mask("Board")},
                      CrowdCase{"disabled", [](auto& c, auto&) { c->SetEnabled(false); }, false, false, false},
                      CrowdCase{"parent_deactivated", [](auto& c, auto&) { c->Object().Parent()->SetActive(false); },
                                false, false, false},
                      CrowdCase{"destroyed",
                                [](auto& c, auto& d) {
                                    c->Object().Destroy();
                                    d.Step();
                                },
                                false, false, false},
                      CrowdCase{"disabled_moved_and_enabled_again",
                                [](auto& c, auto&) {
                                    c->SetEnabled(false);
                                    // This extra step makes the world drop the disabled box, so
                                    // the test's own second step has to add it afresh at the new
                                    // place rather than move a known entry.
                                    PhysicsWorld::Step(Time::FixedStep);
                                    c->Object().SetPosition({4.5f, 0, 7.5f});
                                    c->SetEnabled(true);
                                },
                                false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The queries must answer exactly as a walk over every box from the last step would: the same colliders, in the
// same order, the same distances, points and normals. A reference walk in the test checks them on a random board
// of turned, scaled, stacked and touching boxes on three layers, some disabled or inactive, and again after some
// are disabled, moved or destroyed without a new step.
class PhysicsWorldAgainstEveryBox : public EngineTest {
protected:
    // One collider as it stood at the step. Box and layer are copies, so later moves do not alter
    // them, while the owner is a reference that can go dead and must be tested before use.
    struct Taken {
        Ref<Collider> Owner;
        OrientedBox Box;
        uint32_t LayerBit;
    };
    std::vector<Taken> taken;  // what the reference saw at the step, in the colliders' order

    // Steps the world and records the same moment for the reference, so nothing may change in
    // between. The list must be in the order the colliders were created, because the reference
    // answers in that order and the comparison is order-sensitive. Destroyed, disabled and
    // inactive ones are left out.
    void StepBoth(const std::vector<Ref<Collider>>& colliders) {
        PhysicsWorld::Step(Time::FixedStep);
        taken.clear();
        for (const auto& c : colliders)
            if (c && c->IsActiveAndEnabled())
                taken.push_back({c, c->WorldBox(), 1u << static_cast<unsigned>(c->Object().Layer())});
    }
    // Asked at query time, not at the step. The reference is tested first so that a destroyed
    // owner is not dereferenced.
    static bool There(const Taken& t) { return t.Owner && t.Owner->IsActiveAndEnabled(); }

    // The reference for box queries: a walk over the recorded boxes in order, keeping those that
    // pass the mask, the bounds test and the exact test and whose owner is still there.
    std::vector<Collider*> EveryBoxInBox(Vector3 centre, Vector3 half, size_t room, uint32_t mask) const {
        std::vector<Collider*> found;
        // Negative half extents count by their size, so -0.5 asks for the same box as 0.5.
        half = glm::abs(half);
        for (const Taken& t : taken) {
            // Stopping when full keeps the first matches in collider order, which is what a query
            // with a small buffer has to return.
            if (found.size() == room) break;
            if (!(t.LayerBit & mask)) continue;
            const Vector3 reach = t.Box.AlignedHalfExtents();
            const Vector3 lo = t.Box.Centre - reach, hi = t.Box.Centre + reach;
            bool apart = false;
            // The comparisons are strict on both sides, so bounds that merely touch on one axis
            // already count as apart.
            for (int i = 0; i < 3; ++i) apart |= !(lo[i] < centre[i] + half[i] && centre[i] - half[i] < hi[i]);
            if (apart || !t.Box.OverlapsAligned(centre, half) || !There(t)) continue;
            found.push_back(t.Owner.Get());
        }
        return found;
    }

    // The reference for rays. It needs a direction of nonzero length, since it divides by that
    // length to measure distances in world units.
    std::vector<RayHit> EveryBoxAlongRay(const Ray& ray, float maxDistance, uint32_t mask) const {
        std::vector<RayHit> hits;
        const Ray unit{ray.Origin, ray.Direction / glm::length(ray.Direction)};
        for (const Taken& t : taken) {
            float distance;
            Vector3 normal;
            // Distance and normal start unset and are read only after Enter has returned true.
            if (!(t.LayerBit & mask) || !t.Box.Enter(unit, maxDistance, distance, normal) || !There(t)) continue;
            hits.push_back({t.Owner, distance, unit.PointAt(distance), normal});
        }
        // Must be a stable sort: boxes entered at equal distance keep collider order, as the pile
        // of identical boxes on the board requires.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RayHit& a, const RayHit& b) { return a.Distance < b.Distance; });
        return hits;
    }

    // Compares distances, points and normals without tolerance, so a change in the order of the
    // arithmetic inside the queries can fail here even when the result is nearly the same. The
    // size check leaves this function on a mismatch, which keeps the loop from reading past the
    // shorter list.
    void ExpectSameHits(const std::vector<RayHit>& expected, std::span<const RayHit> actual, const std::string& what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].Collider.Get(), expected[i].Collider.Get()) << what << " hit " << i;
            EXPECT_EQ(actual[i].Distance, expected[i].Distance) << what << " hit " << i;
            EXPECT_EQ(actual[i].Point, expected[i].Point) << what << " hit " << i;
            EXPECT_EQ(actual[i].Normal, expected[i].Normal) << what << " hit " << i;
        }
    }

    // Takes the generator by reference, so successive calls continue one sequence and ask
    // different questions. Adding or removing a draw changes every query that follows.
    void CompareQueries(std::mt19937& random, int queries) {
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        // Rounds to tenths, for example 0.5237 to 0.5, so that faces of boxes and queries often
        // meet exactly and the touching rules get exercised.
        auto onLattice = [&](float lo, float hi) { return std::round(uniform(lo, hi) * 10) / 10; };
        const uint32_t masks[] = {Layers::Everything, Layers::Mask("Inventory"), Layers::Mask("Board", "Stock")};
        for (int q = 0; q < queries; ++q) {
            const uint32_t mask = masks[q % 3];
            const std::string what = "query " + std::to_string(q);
            const bool lattice = q % 2 == 0;
            Vector3 centre = lattice ? Vector3{onLattice(-7, 7), onLattice(-1, 3), onLattice(-7, 7)}
                                     : Vector3{uniform(-7, 7), uniform(-1, 3), uniform(-7, 7)};
            // Lattice queries may be flat, with a half extent of 0, and free ones may have
            // negative half extents; both are allowed input.
            Vector3 half = lattice ? Vector3{onLattice(0, 1), onLattice(0, 0.5f), onLattice(0, 1)}
                                   : Vector3{uniform(-1, 1), uniform(-0.5f, 0.5f), uniform(-1, 1)};
            // Now and then the query is large enough to cover the whole board, floor included.
            if (q % 40 == 0) half = {20, 20, 20};
            // The small room checks that a full buffer holds the first matches; the larger one
            // lets longer answers be compared.
            for (size_t room : {size_t(3), size_t(64)}) {
                std::vector<Ref<Collider>> buffer(room);
                const int n = PhysicsWorld::CollidersInBox(centre, half, buffer, mask);
                std::vector<Collider*> actual;
                for (int i = 0; i < n; ++i) actual.push_back(buffer[size_t(i)].Get());
                EXPECT_EQ(actual, EveryBoxInBox(centre, half, room, mask)) << what << " room " << room;
            }

            // Rays from inside the board, and from a camera above its front; not always of unit length.
            const Vector3 origin = q % 3 == 0 ? Vector3{uniform(-3, 3), 8, -12} : centre;
            Vector3 direction = q % 3 == 0 ? Vector3{uniform(-0.3f, 0.3f), uniform(-0.8f, -0.3f), 1}
                                           : Vector3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
            // Rays along one axis have two zero components, a special case for any per-axis
            // division. When both conditions hold, as for query 0, the later line wins.
            if (q % 7 == 0) direction = {0, 0, 2};
            if (q % 11 == 0) direction = {1, 0, 0};
            // A nearly zero direction is replaced because the reference walk divides by its
            // length.
            if (glm::length(direction) < 0.01f) direction = {0, -1, 0};
            const float maxDistance = q % 5 == 0 ? 200 : uniform(0, 12);
            const auto expected = EveryBoxAlongRay({origin, direction}, maxDistance, mask);
            ExpectSameHits(expected, PhysicsWorld::EveryHitAlongRay({origin, direction}, maxDistance, mask), what);
            std::array<RayHit, 3> nearest;
            const int n = PhysicsWorld::HitsAlongRay({origin, direction}, maxDistance, nearest, mask);
            // The nearest three must be the front of the full sorted list. The smaller of 3 and
            // its size keeps the end iterator within the list when there are fewer hits.
            const std::vector<RayHit> expectedNearest(
                expected.begin(), expected.begin() + std::min<ptrdiff_t>(3, ptrdiff_t(expected.size())));
            ExpectSameHits(expectedNearest, std::span(nearest).first(size_t(n)), what + " nearest");
        }
    }
};

TEST_F(PhysicsWorldAgainstEveryBox, SameAnswersInTheSameOrder) {
    // A fixed seed repeats the same board and queries on each run with the same standard library,
    // so a failing query number can be found again.
    std::mt19937 random(20261227);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto onLattice = [&](float lo, float hi) { return std::round(uniform(lo, hi) * 10) / 10; };
    const int layers[] = {InventoryLayer, Layers::NameToLayer("Board"), Layers::NameToLayer("Stock")};
    const Vector3 turns[] = {{0, 0, 0}, {0, 180, 0}, {0, 45, 0}, {30, 60, 10}};

    std::vector<Ref<Collider>> colliders;
    // A floor under the whole board, and a pile of boxes in one place.
    colliders.push_back(MakeBox("floor", {0, -0.5f, 0}, {30, 1, 30}, layers[1]));
    // Identical boxes in one place are entered at equal distance, which tests ties and a
    // nearest-hits buffer filling up in the middle of a tie.
    for (int i = 0; i < 5; ++i) colliders.push_back(MakeBox("pile", {1, 0.5f, 1}, {1, 1, 1}));
    for (int i = 0; i < 300; ++i) {
        const bool lattice = i % 2 == 0;
        const Vector3 position = lattice ? Vector3{onLattice(-6, 6), onLattice(0, 2), onLattice(-6, 6)}
                                         : Vector3{uniform(-6, 6), uniform(0, 2), uniform(-6, 6)};
        const Vector3 size = lattice ? Vector3{onLattice(0.1f, 1), onLattice(0.1f, 0.6f), onLattice(0.1f, 1)}
                                     : Vector3{uniform(0, 1.2f), uniform(0, 0.6f), uniform(0, 1.2f)};
        SceneObject* parent = nullptr;
        if (i % 4 == 0) {
            // A part under a scaled or turned item, its collider off its centre.
            auto item = SceneObject::Create("item");
            // The item is placed before its child is made, and the child is then given the same
            // world position, so scale and turn act around that point.
            item->SetPosition(position);
            item->SetEulerAngles(turns[(i / 4) % 4]);
            // The uneven scale falls on every second item, those with i / 4 odd, which pairs it
            // with the 180 degree and the three-axis turn.
            item->SetLocalScale(i % 8 == 0 ? Vector3{1, 1, 1} : Vector3{0.5f, 2, 1});
            parent = item.Get();
        }
        auto box = MakeBox("box" + std::to_string(i), position, size, layers[i % 3], parent);
        // Boxes with i divisible by 4 have a parent, so the index here is 1, 2 or 3 and a box
        // without a parent gets one of the real turns.
        if (!parent) box->Object().SetEulerAngles(turns[size_t(i) % 4]);
        if (i % 5 == 0) box->SetCentre({0.1f, 0.2f, -0.1f});
        if (i % 17 == 0) box->SetEnabled(false);
        if (i % 19 == 0) box->Object().SetActive(false);
        // Disabled and inactive boxes are added too, and in creation order, as StepBoth relies on
        // both the order and its own filtering.
        colliders.push_back(box);
    }
    StepBoth(colliders);
    CompareQueries(random, 300);

    // Some go away or move before the next step: the queries still answer from the step.
    for (size_t i = 0; i < colliders.size(); i += 7) colliders[i]->SetEnabled(false);
    for (size_t i = 3; i < colliders.size(); i += 11) colliders[i]->Object().Destroy();
    // Indexes 135 and 278 were also marked for destruction just above. Moving them still works
    // because destruction waits for the end of the frame.
    for (size_t i = 5; i < colliders.size(); i += 13)
        colliders[i]->Object().SetPosition({uniform(-6, 6), uniform(0, 2), uniform(-6, 6)});
    // Runs a frame so the destructions take effect. The world itself is not stepped, so the
    // reference keeps its old records and only its check for live owners changes the answers.
    Step();
    CompareQueries(random, 100);

    // And after it, from where they stand now.
    StepBoth(colliders);
    CompareQueries(random, 100);
}

// ------------------------------------------------------------------ stepping

TEST_F(EngineTest, WorldStepsItselfEachPhysicsStepOnlyWhenAsked) {
    EXPECT_TRUE(PhysicsWorld::IsSteppedByScript());
    auto box = MakeBox("box", {0, 0, 0}, {1, 1, 1});
    Step(3);  // physics steps run, but nobody steps the world
    EXPECT_FALSE(FoundAt({0, 0, 0}));

    // From here the engine's own physics steps also step the world, so running frames is enough to
    // pick up the box and its later move.
    PhysicsWorld::SetSteppedByScript(false);
    Step(3);
    EXPECT_TRUE(FoundAt({0, 0, 0}));
    box->Object().SetPosition({5, 0, 0});
    Step(3);
    EXPECT_TRUE(FoundAt({5, 0, 0}));

    // A reset must restore the default of stepping by script and empty the world's record, so that
    // one test's setting and boxes do not leak into the next.
    Runtime::Reset();
    EXPECT_TRUE(PhysicsWorld::IsSteppedByScript());
    EXPECT_FALSE(FoundAt({5, 0, 0}));
}

// ------------------------------------------------------------------ content

TEST_F(EngineTest, CopiesOfAnItemCarryItsColliderAndFilesNameItsFields) {
    auto item = SceneObject::Create("item");
    auto part = MakeBox("Model", {0, 0, 0}, {0.28f, 0.2f, 0.3f}, InventoryLayer, item.Get());
    // With a height of 0.2 and the centre raised by 0.1, the box stands on the item's origin and
    // spans y 0 to 0.2.
    part->SetCentre({0, 0.1f, 0});

    auto copy = Instantiator::Instantiate(*item);
    copy->SetPosition({3, 0, 0});
    // Deactivating the original leaves only the copy to answer the queries.
    item->SetActive(false);
    PhysicsWorld::Step(Time::FixedStep);
    // The probe sits just inside the top at 0.2 and the side at z = 0.15. A copy that lost its
    // centre offset would end at y = 0.1 and be missed.
    auto found = NamesInBox({3, 0.19f, 0.14f}, {0.01f, 0.01f, 0.01f}, Layers::Mask("Inventory"));
    EXPECT_EQ(found, std::vector<std::string>{"Model"});
    EXPECT_TRUE(NamesInBox({3, 0.25f, 0}, {0.01f, 0.01f, 0.01f}).empty());  // above the centred box

    const Json file = ObjectFile::Write({item.Get()});
    // The collider sits on the child, not on the item, and is the first component listed there.
    // These names and this nesting are the file format, so renaming a field breaks existing files
    // as well as this test.
    const Json& component = file["objects"][0]["children"][0]["components"][0];
    EXPECT_EQ(component["type"], "Engine.Collider");
    EXPECT_EQ(component["fields"]["size"].size(), 3u);
    // Read back as a float, the same type the value was set with, so exact equality can be asked
    // for.
    EXPECT_EQ(component["fields"]["centre"][1].get<float>(), 0.1f);
}
