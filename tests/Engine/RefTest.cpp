/*
 * Checks that misusing a Ref to a scene object or component throws an EmptyRefException that names
 * the type and tells a handle never set from one whose object was destroyed. Handles do not keep
 * their objects alive: Destroy takes effect when Step ends the frame, DestroyImmediate at once,
 * and both leave existing handles reading empty. Lookups that find nothing return the same kind of
 * empty handle, so their results can be tested before use.
 */
#include "Engine/Ref.h"

#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/EmptyRefException.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

class RefTest : public EngineTest {};

// The message a handle's misuse throws with, or "" when it did not throw.
template <class F>
std::string ThrownBy(F&& use) {
    // Only EmptyRefException is turned into text. Anything else passes through and fails the test
    // that called this.
    try {
        use();
    } catch (const EmptyRefException& e) {
        return e.what();
    }
    return "";
}

TEST_F(RefTest, ReachingThroughAnEmptyOrDeadHandleThrowsNamingIt) {
    Ref<SceneObject> never;
    EXPECT_EQ(ThrownBy([&] { never->Name(); }), "Ref<Engine::SceneObject> was used while empty (it was never set)");
    // The star is checked like the arrow, even when the result is not used.
    EXPECT_EQ(ThrownBy([&] { (void)*never; }), "Ref<Engine::SceneObject> was used while empty (it was never set)");

    auto eye = SceneObject::Create("Eye");
    Ref<Camera> camera = eye->AddComponent<Camera>();
    eye->Destroy();
    EXPECT_EQ(ThrownBy([&] { camera->SetOrthographic(true); }), "");  // still there until the frame ends
    // Ending the frame carries out the pending Destroy, so the call that still worked above now
    // throws.
    Step();
    EXPECT_EQ(ThrownBy([&] { camera->SetOrthographic(true); }),
              "Ref<Engine::Camera> was used after its object was destroyed");
    // Caught by hand because the exception's own fields are checked too. If nothing is thrown,
    // FAIL reports it and leaves the test.
    try {
        eye->Name();
        FAIL() << "a destroyed object's handle was used without an error";
    } catch (const EmptyRefException& e) {
        EXPECT_EQ(e.TypeName(), "Engine::SceneObject");
        EXPECT_TRUE(e.WasDestroyed());
    }
    // Testing a handle never throws.
    EXPECT_FALSE(camera);
    // The bool test, Get and the comparison with nullptr must agree that a dead handle is empty.
    EXPECT_EQ(camera.Get(), nullptr);
    EXPECT_EQ(camera, nullptr);
}

TEST_F(RefTest, LookupsHandOutHandlesThatReadEmptyOnceTheObjectGoes) {
    auto box = SceneObject::Create("Box");
    auto lid = SceneObject::Create("Lid", box);
    auto hinge = SceneObject::Create("Hinge", lid);
    // Four routes to the same Lid: by name, by index, upwards from its child and by path from the
    // scene. The handles are kept across the destruction to show that each one notices it.
    const Ref<SceneObject> found[] = {box->Find("Lid"), box->Child(0), hinge->Parent(),
                                      SceneManager::ActiveScene().Find("Box/Lid")};
    for (const auto& ref : found) EXPECT_EQ(ref, lid);
    EXPECT_EQ(hinge->Root(), box);
    EXPECT_EQ(SceneManager::ActiveScene().Root(0), box);

    lid->DestroyImmediate();
    for (const auto& ref : found) {
        EXPECT_FALSE(ref);
        EXPECT_THROW(ref->Name(), EmptyRefException);
    }
    EXPECT_THROW(hinge->Name(), EmptyRefException);  // went with its parent
}

TEST_F(RefTest, LookupsThatFindNothingAreEmptyHandles) {
    auto box = SceneObject::Create("Box");
    SceneObject::Create("Lid", box);
    EXPECT_FALSE(box->Parent());
    // Lid exists but has no Hinge. A path that matches only in part gives an empty handle, not the
    // last object reached.
    EXPECT_FALSE(box->Find("Lid/Hinge"));
    EXPECT_FALSE(SceneManager::ActiveScene().Find("Crate"));
    // An index is held to a stricter rule than a name: Box has one child, so index 1 throws
    // instead of giving an empty handle.
    EXPECT_THROW(box->Child(1), std::out_of_range);
    EXPECT_EQ(ThrownBy([&] { box->Parent()->SetActive(false); }),
              "Ref<Engine::SceneObject> was used while empty (it was never set)");

    // Components' own lookups: a panel outside every canvas.
    auto panel = SceneObject::Create("Panel")->AddComponent<LayoutRect>();
    EXPECT_FALSE(panel->OwnerCanvas());
    EXPECT_FALSE(panel->ParentRect());
    EXPECT_FALSE(Canvas::Of(panel->Object()));
    // Chaining straight through an empty lookup throws at the arrow, before the method is entered.
    EXPECT_THROW(panel->OwnerCanvas()->EffectiveSortingOrder(), EmptyRefException);
}

}  // namespace
