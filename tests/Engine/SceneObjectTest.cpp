/*
 * Checks the life of scene objects and their components: when callbacks arrive, when a destroyed
 * object really goes, how searches walk the tree, and how poses and subtree stamps react to
 * changes. Recorder components write their callbacks into a trace owned by the running fixture,
 * and tests compare that trace with the expected order. Step runs one frame, which is when
 * starting, updating and deferred destruction happen, while activation and DestroyImmediate act at
 * once.
 */
#include "Engine/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/SceneManager.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// Points at the running test's trace and is null otherwise, in which case a Recorder stays silent.
std::vector<std::string>* g_trace = nullptr;

// Writes every callback it receives into the trace.
class Recorder : public SceneComponent {
public:
    // The tag tells several recorders apart in one trace; the default gives entries such as
    // "r:created".
    explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}
    int updates = 0;

protected:
    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void OnDisabled() override { Write("disabled"); }
    void OnStarted() override { Write("started"); }
    // Updates are counted and not traced, so the trace does not grow with the number of frames
    // stepped.
    void OnFrameUpdate() override { ++updates; }
    void OnDestroyed() override { Write("destroyed"); }

private:
    void Write(const char* what) {
        if (g_trace) g_trace->push_back(_tag + ":" + what);
    }
    std::string _tag;
};

class Marker : public SceneComponent {};

class SceneObjectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &trace;
    }
    // The base goes first, so callbacks fired while it tears down still have a trace to write to;
    // the pointer is cleared before the fixture and its vector are gone.
    void TearDown() override {
        EngineTest::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(SceneObjectTest, DestroyedObjectStaysUntilTheFrameEndsThenReadsEmpty) {
    auto obj = SceneObject::Create("box");
    auto child = SceneObject::Create("lid", obj);
    auto rec = child->AddComponent<Recorder>("lid");
    Step();

    // Destroy during a frame's work: still there for the rest of the frame.
    FrameLoop::SetRenderStep([&] {
        // Destroy only marks the object here. Its handles stay alive and its token uncancelled
        // until the frame is over, so other work in the same frame can still use it.
        if (obj) obj->Destroy();
        EXPECT_TRUE(obj.IsAlive());
        EXPECT_TRUE(rec.IsAlive());
        EXPECT_FALSE(obj->DestroyToken().IsCancellationRequested());
    });
    // Taken while the child is alive, because the child cannot be asked for it after the step; the
    // token itself outlives the object.
    CancellationToken token = child->DestroyToken();
    Step();
    // The step captures this test's locals by reference, so it has to be removed before they go
    // out of scope.
    FrameLoop::SetRenderStep({});
    EXPECT_FALSE(obj.IsAlive());
    EXPECT_FALSE(child.IsAlive());
    EXPECT_FALSE(rec.IsAlive());
    // A handle to a destroyed object compares equal to null, so ordinary null checks also catch
    // dead objects.
    EXPECT_TRUE(obj == nullptr);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(trace.back(), "lid:destroyed");
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
    EXPECT_FALSE(ComponentRegistry::FindFirst<Recorder>(true));
}

TEST_F(SceneObjectTest, CallbacksFollowActivation) {
    auto obj = SceneObject::Create("item");
    obj->SetActive(false);
    auto rec = obj->AddComponent<Recorder>();
    EXPECT_TRUE(trace.empty()) << "an inactive object's component is not created yet";
    obj->SetActive(true);
    // Both callbacks run inside SetActive, with no frame needed; started waits for the next step,
    // just ahead of the first update.
    EXPECT_EQ(trace, (std::vector<std::string>{"r:created", "r:enabled"}));
    Step();
    EXPECT_EQ(trace.back(), "r:started");
    EXPECT_EQ(rec->updates, 1);
    obj->SetActive(false);
    Step();
    EXPECT_EQ(rec->updates, 1) << "no updates while inactive";
    EXPECT_EQ(trace.back(), "r:disabled");
    obj->DestroyImmediate();
    EXPECT_EQ(trace.back(), "r:destroyed");
}

TEST_F(SceneObjectTest, BuildingHoldsCreationUntilTheTreeExists) {
    // Creation is held back until the matching EndBuild, so a created callback can already find
    // the rest of the tree.
    SceneObject::BeginBuild();
    auto root = SceneObject::Create("root");
    root->AddComponent<Recorder>("a");
    auto child = SceneObject::Create("child", root);
    child->AddComponent<Recorder>("b");
    EXPECT_TRUE(trace.empty());
    SceneObject::EndBuild();
    // Two full passes: both components are created before either is enabled. An enabled callback
    // may therefore count on its neighbours having been created.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:created", "b:created", "a:enabled", "b:enabled"}));
}

TEST_F(SceneObjectTest, SceneWideSearchFindsInactiveComponentsWhenAsked) {
    auto hidden = SceneObject::Create("hidden");
    auto inner = SceneObject::Create("inner", hidden);
    auto marker = inner->AddComponent<Marker>();
    // Switching off the parent is enough to hide the marker from the active search, although the
    // object that holds it was never switched off itself.
    hidden->SetActive(false);
    EXPECT_FALSE(ComponentRegistry::FindFirst<Marker>(false));
    EXPECT_EQ(ComponentRegistry::FindFirst<Marker>(true), marker);
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), marker);
    EXPECT_FALSE(hidden->GetComponentInChildren<Marker>(false));
    EXPECT_EQ(inner->GetComponentInParent<Marker>(true), marker);
}

TEST_F(SceneObjectTest, LookupsWalkChildrenAndParents) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b", a);
    auto c = SceneObject::Create("c", b);
    auto top = a->AddComponent<Marker>();
    auto deep = c->AddComponent<Marker>();
    // The upward search starts at the object itself, so c finds its own marker and not the one on
    // a; b has none and goes up to a.
    EXPECT_EQ(c->GetComponentInParent<Marker>(), deep);
    EXPECT_EQ(b->GetComponentInParent<Marker>(), top);
    // The downward search includes the start as well, so the marker on a and the one on c make
    // two.
    EXPECT_EQ(a->GetComponentsInChildren<Marker>().size(), 2u);
    // Paths are relative to the object searched from, while a scene path begins with the name of a
    // root. A missing step gives null.
    EXPECT_EQ(a->Find("b/c"), c.Get());
    EXPECT_EQ(SceneManager::ActiveScene().Find("a/b/c"), c.Get());
    EXPECT_EQ(a->Find("b/x"), nullptr);
}

// The parent's pose is set locally and the child's in the world, so the child's local pose has to
// be derived through the parent.
struct PoseCase {
    const char* name;
    Vector3 parentPos, parentEuler, parentScale;
    Vector3 childWorldPos, childWorldEuler;
};

class PoseRoundTrip : public EngineTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseRoundTrip, WorldAndLocalPosesAgree) {
    const PoseCase& c = GetParam();
    auto parent = SceneObject::Create("parent");
    parent->SetLocalPosition(c.parentPos);
    parent->SetLocalEulerAngles(c.parentEuler);
    parent->SetLocalScale(c.parentScale);
    auto child = SceneObject::Create("child", parent);
    child->SetPosition(c.childWorldPos);
    child->SetRotation(Math::FromEuler(c.childWorldEuler));
    EXPECT_TRUE(Math::Approximately(child->Position(), c.childWorldPos, 1e-4f));
    Quaternion want = Math::FromEuler(c.childWorldEuler);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 and not the components.
    EXPECT_NEAR(std::abs(glm::dot(child->Rotation(), want)), 1.0f, 1e-5f);
    // The local pose maps back through the parent to the same world point.
    Vector3 viaParent = parent->TransformPoint(child->LocalPosition());
    EXPECT_TRUE(Math::Approximately(viaParent, c.childWorldPos, 1e-4f));
    EXPECT_TRUE(Math::Approximately(parent->InverseTransformPoint(viaParent), child->LocalPosition(), 1e-4f));

    // Re-parenting keeps the world pose, or the local one when asked.
    Vector3 before = child->Position();
    child->SetParent(nullptr, true);
    EXPECT_TRUE(Math::Approximately(child->Position(), before, 1e-4f));
    // Without a parent the local position is the world position. Attaching with false then keeps
    // those numbers, so the child moves in the world by the parent's pose.
    Vector3 local = child->LocalPosition();
    child->SetParent(parent, false);
    EXPECT_TRUE(Math::Approximately(child->LocalPosition(), local, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(
    Parents, PoseRoundTrip,
    ::testing::Values(
        PoseCase{"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}},
        PoseCase{"turned", {1, 0, -2}, {0, 180, 0}, {1, 1, 1}, {0.5f, 1, 4}, {0, 90, 0}},
        PoseCase{"tilted and scaled", {-3, 2, 1}, {30, 45, 10}, {2, 0.5f, 1.5f}, {2, -1, 0.25f}, {10, 20, 30}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "tilted and scaled" becomes
        // "tilted_and_scaled".
        std::string n = info.param.name;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(EngineTest, HalfTurnPointsForwardToMinusZ) {
    auto item = SceneObject::Create("item");
    item->SetLocalEulerAngles({0, 180, 0});
    // A half turn about y flips both z and x and leaves up alone, which is why right points to -x.
    EXPECT_TRUE(Math::Approximately(item->Forward(), {0, 0, -1}));
    EXPECT_TRUE(Math::Approximately(item->Up(), {0, 1, 0}));
    EXPECT_TRUE(Math::Approximately(item->Right(), {-1, 0, 0}));
    EXPECT_TRUE(Math::Approximately(item->LocalEulerAngles(), {0, 180, 0}, 1e-3f));
}

// Lists kept of what a subtree holds compare its stamp: every change of the subtree's shape gives the object and
// every one above it a new stamp; changes of what an object is (pose, activity, name) and changes elsewhere do not.
TEST_F(SceneObjectTest, ASubtreeStampChangesWithTheShapeBelowIt) {
    // The change is made on leaf, root or elsewhere, and stamped says whether the root's stamp
    // must differ afterwards.
    struct Case {
        const char* change;
        std::function<void(SceneObject& root, SceneObject& leaf, SceneObject& elsewhere)> make;
        bool stamped;
    };
    const std::vector<Case> cases = {
        {"a component added below", [](SceneObject&, SceneObject& leaf, SceneObject&) { leaf.AddComponent<Marker>(); },
         true},
        {"a component added here", [](SceneObject& root, SceneObject&, SceneObject&) { root.AddComponent<Marker>(); },
         true},
        {"a child made below", [](SceneObject&, SceneObject& leaf, SceneObject&) { SceneObject::Create("New", &leaf); },
         true},
        {"a child destroyed", [](SceneObject&, SceneObject& leaf, SceneObject&) { leaf.DestroyImmediate(); }, true},
        {"a child moved away",
         [](SceneObject&, SceneObject& leaf, SceneObject& elsewhere) { leaf.SetParent(&elsewhere); }, true},
        {"a child moved in",
         [](SceneObject&, SceneObject& leaf, SceneObject& elsewhere) { elsewhere.SetParent(leaf.Parent()); }, true},
        {"children reordered", [](SceneObject&, SceneObject& leaf, SceneObject&) { leaf.SetSiblingIndex(1); }, true},
        {"a pose changed",
         [](SceneObject&, SceneObject& leaf, SceneObject&) {
             leaf.SetLocalPosition({1, 2, 3});
         },
         false},
        {"an object switched off", [](SceneObject&, SceneObject& leaf, SceneObject&) { leaf.SetActive(false); }, false},
        {"a name changed", [](SceneObject&, SceneObject& leaf, SceneObject&) { leaf.SetName("Renamed"); }, false},
        {"a change elsewhere",
         [](SceneObject&, SceneObject&, SceneObject& elsewhere) {
             SceneObject::Create("New", &elsewhere)->AddComponent<Marker>();
         },
         false},
    };
    // Each case builds its own tree and clears it away at the end, so a stamp changed by one case
    // cannot hide a failure in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto root = SceneObject::Create("Root");
        auto middle = SceneObject::Create("Middle", root);
        auto leaf = SceneObject::Create("Leaf", middle);
        // Leaf needs a sibling for the reordering case: moving it to index 1 would change nothing
        // in a list of one.
        SceneObject::Create("Sibling", middle);
        auto elsewhere = SceneObject::Create("Elsewhere");
        const uint64_t rootStamp = root->SubtreeStamp(), middleStamp = middle->SubtreeStamp();
        c.make(*root, *leaf, *elsewhere);
        EXPECT_EQ(root->SubtreeStamp() != rootStamp, c.stamped);
        // The component goes on the root, above middle, so middle's stamp is not expected to move.
        // Wrapping the name in a string_view makes this compare text and not pointers.
        if (c.change != std::string_view("a component added here")) {
            EXPECT_EQ(middle->SubtreeStamp() != middleStamp, c.stamped);
        }
        root->DestroyImmediate();
        // The handle reads empty if destroying the root took this object along. In the moved-away
        // case it also clears the leaf, which hangs here by then.
        if (elsewhere) elsewhere->DestroyImmediate();  // moved under the root in one case
    }
}
