// The board's shapes are kept in a list between frames: switching a renderer or its object off and on, destroying
// it, changing its layer, shape or place all show in the next frame's draws, in the order the renderers were added.

#include "Engine/Render/DrawList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/FrameLoop.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// The camera's mask is 1u << 6, which is 64, so it shows ItemLayer alone. HiddenLayer only has to
// be some other layer.
constexpr int ItemLayer = 6, HiddenLayer = 3;

// Sets up a camera that shows a single layer and a shelf that holds the shapes, so that one change
// to the shelf reaches them all. Tests add shapes with MakeShape and compare the names from Drawn,
// which builds a new frame at each call.
class DrawListTest : public EngineTest {
protected:
    void SetUp() override {
        // The base class goes first, since the lines below already create objects in the scene.
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        auto eye = SceneObject::Create("Board");
        eye->SetPosition({0, 0, -5});
        eye->AddComponent<Camera>()->SetCullingMask(1u << ItemLayer);
        shelf = SceneObject::Create("Shelf");
        // MakeShape sets no layer, so its shapes rely on taking this one from their parent.
        shelf->SetLayer(ItemLayer);
    }

    // The x value is the shape's place, its red channel and its key in names, so each shape in a
    // test needs its own. Small whole numbers are exact as floats, which lets them be found again
    // by equality.
    Ref<ShapeRenderer> MakeShape(const std::string& name, float x) {
        auto obj = SceneObject::Create(name, shelf);
        obj->SetLocalPosition({x, 0, 0});
        auto shape = obj->AddComponent<ShapeRenderer>();
        shape->SetColor({x, 0, 0, 1});  // each shape's colour names it in the draws
        names[x] = name;
        return shape;
    }

    // The names of the shapes the board camera draws this frame, in drawing order.
    std::vector<std::string> Drawn() {
        RenderFrame frame;
        // Builds the frame without running the frame loop, so objects waiting to be destroyed are
        // still there and are drawn.
        FrameBuilder::Build(frame);
        std::vector<std::string> out;
        // Both at calls throw when there is no pass or the colour is unknown, so a stray shape
        // fails the test instead of going unnoticed.
        for (const MeshDraw& mesh : frame.Passes.at(0).Meshes) out.push_back(names.at(mesh.Surface.BaseColor.r));
        return out;
    }

    Ref<SceneObject> shelf;
    std::map<float, std::string> names;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, RenderersLeaveAndComeBackInTheirPlace) {
    auto apple = MakeShape("Apple", 1);
    auto pear = MakeShape("Pear", 2);
    auto plum = MakeShape("Plum", 3);
    ASSERT_EQ(Drawn(), (Names{"Apple", "Pear", "Plum"}));

    struct Step {
        const char* name;
        std::function<void()> apply;
        Names drawn;
    };
    // Declared outside the steps because one of them fills it in, and the handle has to live on
    // after that step.
    Ref<ShapeRenderer> fig;
    // The steps build on each other: each starts from the scene the one before left, so they
    // cannot be reordered or run alone. A shape that returns must take its old place, as Pear does
    // between Apple and Plum, not go to the end.
    const std::vector<Step> steps = {
        {"renderer switched off", [&] { pear->SetEnabled(false); }, {"Apple", "Plum"}},
        {"renderer switched on again", [&] { pear->SetEnabled(true); }, {"Apple", "Pear", "Plum"}},
        {"object switched off", [&] { apple->Object().SetActive(false); }, {"Pear", "Plum"}},
        {"object switched on again", [&] { apple->Object().SetActive(true); }, {"Apple", "Pear", "Plum"}},
        {"parent switched off", [&] { shelf->SetActive(false); }, {}},
        {"parent switched on again", [&] { shelf->SetActive(true); }, {"Apple", "Pear", "Plum"}},
        {"moved to a layer the camera does not show", [&] { pear->Object().SetLayer(HiddenLayer); }, {"Apple", "Plum"}},
        {"moved back to a shown layer", [&] { pear->Object().SetLayer(ItemLayer); }, {"Apple", "Pear", "Plum"}},
        // Destroyed objects draw until the end of their frame.
        {"destroy asked for", [&] { plum->Object().Destroy(); }, {"Apple", "Pear", "Plum"}},
        {"frame ended", [&] { FrameLoop::RunFrame(1.0 / 60); }, {"Apple", "Pear"}},
        {"renderer added", [&] { fig = MakeShape("Fig", 4); }, {"Apple", "Pear", "Fig"}},
        {"destroyed at once", [&] { apple->Object().DestroyImmediate(); }, {"Pear", "Fig"}},
        {"renderer removed with its object switched off", [&] { pear->Object().SetActive(false); }, {"Fig"}},
        {"and its object destroyed while off", [&] { pear->Object().DestroyImmediate(); }, {"Fig"}},
    };
    for (const Step& step : steps) {
        // All steps share one expectation, so a failure needs the step's name to be traced.
        SCOPED_TRACE(step.name);
        step.apply();
        EXPECT_EQ(Drawn(), step.drawn);
    }
}

TEST_F(DrawListTest, AShapesPlaceAndMeshFollowItsChanges) {
    auto apple = MakeShape("Apple", 1);
    // This first build puts the shape into the kept list, so the move below tests an entry that is
    // already there rather than a new one.
    Drawn();
    shelf->SetLocalPosition({0, 2, 0});
    RenderFrame frame;
    FrameBuilder::Build(frame);
    ASSERT_EQ(frame.Passes.at(0).Meshes.size(), 1u);
    // Row 3 of World holds the position. The shelf at (0, 2, 0) plus the apple's local (1, 0, 0)
    // gives (1, 2, 0), although only the parent was moved.
    EXPECT_EQ(frame.Passes[0].Meshes[0].World[3], (Vector4{1, 2, 0, 1}));
    // No shape was set, so this is the default one, a box of side 1. Equal shapes get the same
    // mesh from the shared cache, which is why the two can be compared directly.
    EXPECT_EQ(frame.Passes[0].Meshes[0].Shape, MeshCache::Shared().Get(MeshShape::Box({1, 1, 1})));

    apple->SetShape(MeshShape::Sphere(0.3f));
    // Emptied so that the check below can read only what the second build put in.
    frame.Passes.clear();
    FrameBuilder::Build(frame);
    EXPECT_EQ(frame.Passes.at(0).Meshes.at(0).Shape, MeshCache::Shared().Get(MeshShape::Sphere(0.3f)));
}

TEST_F(DrawListTest, TemplatesAndFreedRenderersAreNeverDrawn) {
    MakeShape("Apple", 1);
    // The template gets the layer the camera shows, so only its being detached from the scene can
    // keep it out of the draws.
    auto prefab = SceneObject::CreateDetached("Pear prefab");
    prefab->SetLayer(ItemLayer);
    prefab->AddComponent<ShapeRenderer>()->SetColor({2, 0, 0, 1});
    // Entered by hand because MakeShape was not used. If the template were drawn, the failure
    // would show its name.
    names[2] = "Pear prefab";
    EXPECT_EQ(Drawn(), (Names{"Apple"}));
    // Frees the template and its renderer, after which the next build must not reach for them.
    prefab.reset();
    EXPECT_EQ(Drawn(), (Names{"Apple"}));
    // Looks at the list itself as well as the draws: only Apple's entry may be left once the
    // template's renderer is gone.
    EXPECT_EQ(DrawList::Shapes().size(), 1u);
}

}  // namespace
