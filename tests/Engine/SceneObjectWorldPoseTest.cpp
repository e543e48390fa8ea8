// World poses are kept between changes: whatever changes a local pose or a parent, the objects below see it on
// their next read, with exactly the floats a walk up the parents gives.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/SceneObject.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// The world pose worked out afresh from the local poses, the way the parents compose.
Matrix4 WalkedLocalToWorld(const SceneObject& o) {
    // The parent's matrix goes on the left, so a point is scaled, turned and moved by its own
    // object first and by the ancestors after that.
    Matrix4 local = Math::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
    return o.Parent() ? WalkedLocalToWorld(*o.Parent()) * local : local;
}

// Rotations are multiplied as quaternions and not read out of the matrix, so scale on a parent
// cannot distort them.
Quaternion WalkedRotation(const SceneObject& o) {
    return o.Parent() ? WalkedRotation(*o.Parent()) * o.LocalRotation() : o.LocalRotation();
}

// Sends the local position through the parent's matrix instead of taking the translation out of
// the object's own matrix. The tests compare floats exactly, so the route of the calculation
// matters as much as its result.
Vector3 WalkedPosition(const SceneObject& o) {
    return o.Parent() ? Vector3(WalkedLocalToWorld(*o.Parent()) * Vector4(o.LocalPosition(), 1.0f)) : o.LocalPosition();
}

// Reads every world quantity, so that whatever is kept is kept before the next change.
void ReadAll(const std::vector<SceneObject*>& objects) {
    // Without this reading, a pose not yet worked out would be computed fresh after the change and
    // a stale one would go unnoticed.
    for (const SceneObject* o : objects) {
        (void)o->LocalToWorld();
        (void)o->WorldToLocal();
        (void)o->Position();
        (void)o->Rotation();
    }
}

// Provides a chain of three and a separate root, with turns and scales that differ per level, so
// that leaving out a level or composing in the wrong order shows in the numbers.
class WorldPoseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Plain pointers are kept from the handles; they hold for as long as the objects live, and
        // no test here destroys them.
        shelf = SceneObject::Create("Shelf").Get();
        row = SceneObject::Create("Row", shelf).Get();
        item = SceneObject::Create("Item", row).Get();
        box = SceneObject::Create("Box").Get();
        shelf->SetLocalPosition({1, 2, 3});
        shelf->SetLocalEulerAngles({10, 20, 30});
        shelf->SetLocalScale({2, 2, 2});
        row->SetLocalPosition({0.5f, -1, 0.25f});
        row->SetLocalEulerAngles({0, 90, 0});
        item->SetLocalPosition({0.1f, 0.2f, 0.3f});
        item->SetLocalScale({0.5f, 1, 1.5f});
        box->SetLocalPosition({-4, 0, 2});
        box->SetLocalEulerAngles({0, 0, 45});
    }

    std::vector<SceneObject*> All() const { return {shelf, row, item, box}; }

    SceneObject* shelf = nullptr;  // Shelf / Row / Item, and Box on its own
    SceneObject* row = nullptr;
    SceneObject* item = nullptr;
    SceneObject* box = nullptr;
};

TEST_F(WorldPoseTest, EveryChangeReachesTheObjectsBelowWithTheFloatsOfAWalk) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another in this order, each starting from the tree the last one
    // left. Row has to be at the root before Box goes under it, since Row was under Box two steps
    // earlier and the two would otherwise form a loop. When Row returns to Shelf, it brings Box
    // and Item along.
    const std::vector<Change> changes = {
        {"root moved",
         [this] {
             shelf->SetLocalPosition({3, -2, 1});
         }},
        {"root turned",
         [this] {
             shelf->SetLocalRotation(Math::FromEuler({0, 45, 5}));
         }},
        {"root turned by angles",
         [this] {
             shelf->SetLocalEulerAngles({90, 0, 0});
         }},
        {"root scaled",
         [this] {
             shelf->SetLocalScale({1, 3, 0.5f});
         }},
        {"middle moved in the world",
         [this] {
             // A world position has to be turned into a local one through Shelf, which is turned
             // and unevenly scaled by now, before Item can follow.
             row->SetPosition({7, 7, 7});
         }},
        {"middle turned in the world",
         [this] {
             row->SetRotation(Math::FromEuler({0, 0, 60}));
         }},
        {"middle turned by world angles",
         [this] {
             row->SetEulerAngles({15, 25, 35});
         }},
        {"middle looks at a point",
         [this] {
             row->LookAt({0, 10, 0});
         }},
        {"leaf moved",
         [this] {
             item->SetLocalPosition({1, 1, 1});
         }},
        {"middle under another root, world pose kept", [this] { row->SetParent(box, true); }},
        {"middle under another root, local pose kept", [this] { row->SetParent(shelf, false); }},
        {"middle to the root, world pose kept", [this] { row->SetParent(nullptr, true); }},
        {"root under a leaf's old parent", [this] { box->SetParent(row, true); }},
        {"new root moved",
         [this] {
             row->SetLocalPosition({-1, -2, -3});
         }},
        {"back under the first root", [this] { row->SetParent(shelf, false); }},
        {"sibling order changed", [this] { box->SetSiblingIndex(0); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Fills the kept poses just before the change, so the reads after it have something
        // outdated to get wrong.
        ReadAll(All());
        change.apply();
        // Objects the change did not touch are compared as well, so a pose altered by mistake
        // elsewhere in the tree is caught.
        for (const SceneObject* o : All()) {
            SCOPED_TRACE(o->Name());
            // Exactly equal: the kept pose is composed in the same order, in the same floats.
            EXPECT_EQ(o->LocalToWorld(), WalkedLocalToWorld(*o));
            // The inverse is taken of the whole composed matrix. Multiplying the parents' inverses
            // would be equal on paper but could differ in the last bits.
            EXPECT_EQ(o->WorldToLocal(), glm::inverse(WalkedLocalToWorld(*o)));
            EXPECT_EQ(o->Position(), WalkedPosition(*o));
            EXPECT_EQ(o->Rotation(), WalkedRotation(*o));
        }
    }
}

TEST_F(WorldPoseTest, MovingAParentMovesWhatHangsBelowIt) {
    auto root = SceneObject::Create("Belt");
    auto tray = SceneObject::Create("Tray", root);
    auto apple = SceneObject::Create("Apple", tray);
    apple->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(apple->Position(), Vector3(1, 0, 0));

    root->SetLocalPosition({0, 5, 0});
    // Apple's pose was read just before, so this fails if moving the root two levels up leaves the
    // earlier value in place.
    EXPECT_EQ(apple->Position(), Vector3(1, 5, 0));
    root->SetLocalEulerAngles({0, 0, 90});  // x turns into y
    // The turn takes apple's offset (1, 0, 0) to (0, 1, 0), and the root's height of 5 brings it
    // to (0, 6, 0). Turning goes through sines and cosines, hence the approximate comparison.
    EXPECT_TRUE(Math::Approximately(apple->Position(), {0, 6, 0}));
    EXPECT_TRUE(Math::Approximately(apple->Right(), {0, 1, 0}));
    tray->SetLocalScale({2, 2, 2});
    // Tray's scale doubles the offset to 2, so apple sits at 5 + 2 = 7.
    EXPECT_TRUE(Math::Approximately(apple->Position(), {0, 7, 0}));
    // The point 0.5 along apple's x is 1.5 from tray, doubled to 3 and turned upwards: 5 + 3 = 8.
    // The next line goes the same way back.
    EXPECT_TRUE(Math::Approximately(apple->TransformPoint({0.5f, 0, 0}), {0, 8, 0}));
    EXPECT_TRUE(Math::Approximately(apple->InverseTransformPoint({0, 8, 0}), {0.5f, 0, 0}));
}

TEST_F(WorldPoseTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    auto from = SceneObject::Create("Shelf");
    from->SetLocalPosition({10, 0, 0});
    auto to = SceneObject::Create("Box");
    to->SetLocalPosition({0, 0, 4});
    to->SetLocalEulerAngles({0, 90, 0});

    // Both rounds share the two parents but make a new apple and stem, so the starting place (11,
    // 1, 0) holds again in the second round.
    for (bool keepWorldPose : {true, false}) {
        SCOPED_TRACE(keepWorldPose ? "world pose kept" : "local pose kept");
        auto apple = SceneObject::Create("Apple", from);
        apple->SetLocalPosition({1, 0, 0});
        auto stem = SceneObject::Create("Stem", apple);
        stem->SetLocalPosition({0, 1, 0});
        ASSERT_EQ(stem->Position(), Vector3(11, 1, 0));

        apple->SetParent(to, keepWorldPose);
        // With the local pose kept, apple's (1, 0, 0) becomes (0, 0, -1) under the box's turn, and
        // the box's z of 4 makes that (0, 0, 3).
        Vector3 applePlace = keepWorldPose ? Vector3{11, 0, 0} : Vector3{0, 0, 3};  // the box turns x into -z
        EXPECT_TRUE(Math::Approximately(apple->Position(), applePlace, 1e-5f));
        // Stem's offset runs along y, the axis the box turns about, so it is the same whichever
        // pose was kept.
        EXPECT_TRUE(Math::Approximately(stem->Position(), applePlace + Vector3{0, 1, 0}, 1e-5f));
        // And the new parent's moves reach them from now on, the old one's no longer.
        from->SetLocalPosition({-10, 0, 0});
        to->SetLocalPosition({0, 0, 5});
        // The new parent moved by 1 along z and so does stem. The old one moved by 20 along x,
        // which would stand out at once if stem still followed it.
        EXPECT_TRUE(Math::Approximately(stem->Position(), applePlace + Vector3{0, 1, 1}, 1e-5f));
        // Puts both parents back, because the next round works out its expected places from these
        // positions.
        from->SetLocalPosition({10, 0, 0});
        to->SetLocalPosition({0, 0, 4});
    }
}

}  // namespace
