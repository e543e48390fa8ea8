/*
 * Builds small scenes in code, turns each into a RenderFrame and checks the frame as data: which
 * passes exist, in what order they draw, and which meshes, quads, texts and particles they hold.
 * Cameras and shapes come from the fixture's helpers and canvases from UiTest; Build() must run
 * after the scene is set up, and again after a change that should show. Elements are told apart by
 * their tint, since a quad carries no name that the tests read. The closing tests leave frames
 * aside and check shapes and materials read from field data, and the limit on segments.
 */
#include "Engine/Render/FrameBuilder.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/Fields.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SceneLight.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/UI/ScreenText.h"
#include "Engine/UI/UiTestScene.h"

using namespace Engine;

namespace {

// Layer numbers are bit positions in a culling mask: a camera shows layer n when bit 1u << n is
// set, so UILayer alone is 0x20 and DefaultLayer with ItemLayer is 0x41.
constexpr int DefaultLayer = 0, ItemLayer = 6, HiddenLayer = 3, UILayer = 5;

// The helpers add objects straight to the scene. Tests may drop the returned Ref and the object is
// still drawn, so a Ref is needed only to change something later.
class FrameBuilderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixed after the base setup because expected values depend on it: the full-screen
        // viewport is 540x960, and a canvas unit equals one pixel only for a canvas that covers
        // this size.
        Screen::SetSize(540, 960);
    }

    // A lower depth draws earlier, and negative depths are fine. The mask holds one bit per layer;
    // a mask of 0 still leaves the camera with a pass, only an empty one.
    Ref<Camera> MakeCamera(const std::string& name, float depth, uint32_t mask) {
        auto eye = SceneObject::Create(name);
        eye->SetPosition({0, 0, -5});
        auto camera = eye->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(mask);
        return camera;
    }

    Ref<ShapeRenderer> MakeShape(const std::string& name, int layer, Vector3 at, Color color) {
        auto obj = SceneObject::Create(name);
        obj->SetLayer(layer);
        obj->SetPosition(at);
        auto shape = obj->AddComponent<ShapeRenderer>();
        // Each shape starts as the same cylinder, so a test can ask the mesh cache for an equal
        // shape and expect the very mesh that the frame holds. Colour and position tell the shapes
        // apart.
        shape->SetShape(MeshShape::Cylinder(0.2f, 0.4f));
        shape->SetColor(color);
        return shape;
    }

    // Returns a pointer into frame.Passes, or nullptr when no pass has the name. The pointer lasts
    // only as long as that frame's passes do, so look the pass up again after assigning a new
    // frame.
    static const CameraPass* Find(const RenderFrame& frame, const std::string& name) {
        for (const auto& p : frame.Passes)
            if (p.Name == name) return &p;
        return nullptr;
    }

    RenderFrame Build() {
        RenderFrame frame;
        FrameBuilder::Build(frame);
        return frame;
    }
};

// Three enabled cameras give three passes, even Backdrop, which shows no layer. Of the five shapes
// only Shelf and Apple reach Board: Secret's layer 3 is not in the mask 0x41, Off has its
// component disabled and Gone has its whole object inactive.
TEST_F(FrameBuilderTest, CamerasDrawInDepthOrderAndShowOnlyTheirLayers) {
    MakeCamera("UI", 1.5f, 1u << UILayer);
    MakeCamera("Board", -0.5f, (1u << DefaultLayer) | (1u << ItemLayer));
    MakeCamera("Backdrop", -1.0f, 0);
    MakeShape("Shelf", DefaultLayer, {1, 0, 0}, {1, 0, 0, 1});
    MakeShape("Apple", ItemLayer, {0, 2, 0}, {0, 1, 0, 1});
    MakeShape("Secret", HiddenLayer, {0, 0, 0}, {0, 0, 1, 1});
    auto off = MakeShape("Off", ItemLayer, {0, 0, 0}, {1, 1, 1, 1});
    off->SetEnabled(false);
    MakeShape("Gone", ItemLayer, {0, 0, 0}, {1, 1, 1, 1})->Object().SetActive(false);
    // With a mask of all ones and a depth between Board and UI, a pass made for this camera by
    // mistake would change both the count and the order.
    auto hiddenCamera = MakeCamera("Switched off", 0, 0xFFFFFFFFu);
    hiddenCamera->SetEnabled(false);

    RenderFrame frame = Build();
    ASSERT_EQ(frame.Passes.size(), 3u);
    // DrawOrder gives indices into Passes rather than passes. The cameras were made as UI, Board,
    // Backdrop, so the expected order can come only from their depths -1, -0.5 and 1.5.
    auto order = frame.DrawOrder();
    EXPECT_EQ(frame.Passes[order[0]].Name, "Backdrop");
    EXPECT_EQ(frame.Passes[order[1]].Name, "Board");
    EXPECT_EQ(frame.Passes[order[2]].Name, "UI");

    const CameraPass* board = Find(frame, "Board");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->Meshes.size(), 2u);
    // Index 0 is Shelf and index 1 is Apple: the checks rely on meshes standing in the order in
    // which the shapes were made.
    EXPECT_EQ(board->Meshes[0].Layer, DefaultLayer);
    EXPECT_EQ(board->Meshes[0].Surface.BaseColor, (Color{1, 0, 0, 1}));
    // World[3] is the fourth column of the matrix, which holds the translation, so Apple's
    // position {0, 2, 0} appears there with a w of 1.
    EXPECT_EQ(board->Meshes[1].World[3], (Vector4{0, 2, 0, 1}));
    // Compares the meshes themselves, not their contents: the cache hands out one mesh for equal
    // shapes, so the frame must have taken its mesh from the shared cache.
    EXPECT_EQ(board->Meshes[1].Shape, MeshCache::Shared().Get(MeshShape::Cylinder(0.2f, 0.4f)));
    EXPECT_EQ(board->CullingMask, (1u << DefaultLayer) | (1u << ItemLayer));
    EXPECT_EQ(board->Viewport, (Rect{0, 0, 540, 960}));
    EXPECT_TRUE(Find(frame, "UI")->Meshes.empty());
    EXPECT_TRUE(Find(frame, "Backdrop")->Meshes.empty());
}

TEST_F(FrameBuilderTest, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
    auto ui = MakeCamera("UI", 1, 1u << UILayer);
    // Header is made before Dialog but has the higher sorting order, so an order taken from
    // creation would put the elements of the two canvases the wrong way round.
    auto header = UiTest::MakeCanvas("Header", 2, CanvasSpace::ScreenCamera);
    header->SetWorldCamera(ui);
    auto dialog = UiTest::MakeCanvas("Dialog", 1, CanvasSpace::ScreenCamera);
    dialog->SetWorldCamera(ui);

    auto panel = UiTest::MakeImage("Panel", header->Object());
    panel->SetCornerRadius(12);
    auto gauge = UiTest::MakeImage("Gauge", panel->Object());
    gauge->SetFill(ImageFill::Horizontal);
    gauge->SetFillAmount(0.4f);
    auto label = UiTest::MakeRect("Label", header->Object())->Object().AddComponent<ScreenText>();
    label->SetText("LEVEL 7");
    label->SetFontSize(40);
    label->SetAlignment(TextAlignment::MiddleRight);
    auto card = UiTest::MakeImage("Card", dialog->Object());
    card->SetColor({0, 0, 1, 1});
    // A switched-off element and one with nothing to show are left out.
    UiTest::MakeImage("Hidden", header->Object())->Object().SetActive(false);
    UiTest::MakeRect("Empty", header->Object())->Object().AddComponent<ScreenText>();

    RenderFrame frame = Build();
    const CameraPass* pass = Find(frame, "UI");
    ASSERT_TRUE(pass);
    ASSERT_EQ(pass->Overlay.size(), 4u);
    std::vector<std::string> drawn;
    // OverlayOrder gives indices into Overlay in drawing order. Dialog sorts at 1 and Header at 2,
    // so Card comes first although it was written last.
    for (int i : pass->OverlayOrder()) {
        const OverlayDraw& d = pass->Overlay[i];
        EXPECT_EQ(d.Space, OverlaySpace::World);
        EXPECT_EQ(d.Layer, UILayer);
        // The order of these checks matters. Card is known by its blue tint and Gauge by a fill
        // below 1, and whatever quad remains is taken to be Panel.
        if (d.Quad() && d.Quad()->Tint == Color{0, 0, 1, 1})
            drawn.push_back("Card");
        else if (d.Quad() && d.Quad()->FillAmount < 1)
            drawn.push_back("Gauge");
        else if (d.Quad())
            drawn.push_back("Panel");
        else if (d.Text())
            drawn.push_back(d.Text()->Text);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"Card", "Panel", "Gauge", "LEVEL 7"}));

    // From here Overlay is read by its own index, which is the order of writing: Header's panel,
    // gauge and label at 0 to 2, then Dialog's card at 3.
    const OverlayDraw& panelDraw = pass->Overlay[0];
    EXPECT_EQ(panelDraw.SortingOrder, 2);
    EXPECT_FLOAT_EQ(panelDraw.Quad()->CornerRadius, 12.0f);
    // The area is measured in the element's own units from its origin, so a 100x100 image with its
    // origin in the middle runs from -50 to 50 on both axes.
    EXPECT_EQ(panelDraw.Quad()->Area, (Rect{-50, -50, 100, 100}));
    EXPECT_EQ(pass->Overlay[1].Quad()->Fill, QuadFill::Horizontal);
    const TextDraw* text = pass->Overlay[2].Text();
    EXPECT_FLOAT_EQ(text->Style.FontSize, 40.0f);
    // MiddleRight is one setting on the component but is split in the frame into a horizontal and
    // a vertical part.
    EXPECT_EQ(text->Style.Horizontal, HorizontalAlign::Right);
    EXPECT_EQ(text->Style.Vertical, VerticalAlign::Middle);
    // The label was never given a colour, so this pins the default for text.
    EXPECT_EQ(text->Tint, Color::Black());
    // The canvas covers the screen, so one canvas unit is one pixel.
    EXPECT_NEAR(text->PixelsPerUnit, 1.0f, 1e-3f);
}

// The group's alpha is folded into each element's tint: an opaque panel under a group of 0.25 is
// written with an alpha of 0.25. At 0 the element is left out of the pass, yet the pass itself
// stays.
TEST_F(FrameBuilderTest, CanvasGroupsFadeTheirElements) {
    auto canvas = UiTest::MakeCanvas("Curtain", 0);
    auto panel = UiTest::MakeImage("Panel", canvas->Object());
    auto group = canvas->Object().AddComponent<CanvasGroup>();
    group->SetAlpha(0.25f);
    RenderFrame frame = Build();
    const CameraPass* overlay = Find(frame, FrameBuilder::OverlayPassName);
    ASSERT_TRUE(overlay);
    ASSERT_EQ(overlay->Overlay.size(), 1u);
    EXPECT_FLOAT_EQ(overlay->Overlay[0].Quad()->Tint.a, 0.25f);

    group->SetAlpha(0);  // a fully faded screen draws nothing
    // Assigning the new frame replaces the passes that the pointer above refers to, so the pass is
    // found again instead of reusing it.
    frame = Build();
    EXPECT_TRUE(Find(frame, FrameBuilder::OverlayPassName)->Overlay.empty());
}

// A group faded out to nothing hides everything below it, nested canvases too, wherever it sits: above the canvas,
// on it or on an element. A switched-off group hides nothing.
TEST_F(FrameBuilderTest, AGroupFadedToNothingHidesEverythingBelowIt) {
    // The path in groupOn starts at the root object, Screen, and names where the group is added.
    // The drawn list holds the names expected in the frame, in the order in which they are
    // written.
    struct Case {
        const char* name;
        const char* groupOn;  // nullptr: no group
        bool groupEnabled;
        std::vector<std::string> drawn;
    };
    // The tree is Screen > Curtain > Panel and Footer, with Badge and Inner below Panel and Tip
    // below Inner. A group on Panel therefore leaves only Footer, while one on Inner takes away
    // only Tip.
    const std::vector<Case> cases = {
        {"no group", nullptr, true, {"Panel", "Badge", "Tip", "Footer"}},
        {"above the canvas", "Screen", true, {}},
        {"on the canvas", "Screen/Curtain", true, {}},
        {"on an element", "Screen/Curtain/Panel", true, {"Footer"}},
        {"on a nested canvas", "Screen/Curtain/Panel/Inner", true, {"Panel", "Badge", "Footer"}},
        {"switched off", "Screen/Curtain/Panel", false, {"Panel", "Badge", "Tip", "Footer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = SceneObject::Create("Screen");
        auto canvas = UiTest::MakeCanvas("Curtain", 0);
        canvas->Object().SetParent(screen);
        // Maps an element's red back to its name: Panel 0.125, Badge 0.25, Tip 0.375, Footer 0.5.
        // The lookup needs an exact match, which holds because eighths are exact floats and the
        // tint's red reaches the frame unchanged. A red that belongs to no element makes names.at
        // throw.
        std::map<float, std::string> names;
        auto image = [&](const std::string& name, SceneObject& parent) {
            auto made = UiTest::MakeImage(name, parent);
            float key = static_cast<float>(names.size() + 1) / 8;  // each element's red names it
            made->SetColor({key, 0, 0, 1});
            names[key] = name;
            return made;
        };
        auto panel = image("Panel", canvas->Object());
        image("Badge", panel->Object());
        auto inner = UiTest::MakeRect("Inner", panel->Object());
        // Inner has a canvas but no image, so it never appears in the drawn lists. It is there to
        // put a canvas boundary between Tip and a group higher up.
        inner->Object().AddComponent<Canvas>();
        image("Tip", inner->Object());
        image("Footer", canvas->Object());
        if (c.groupOn) {
            std::string_view path = c.groupOn;
            path.remove_prefix(std::string_view("Screen").size());
            // After "Screen" is cut off, "Screen/Curtain/Panel" leaves "/Curtain/Panel"; substr(1)
            // drops the slash to give a path relative to screen. Nothing left means the group goes
            // on screen itself, and the empty check also keeps substr(1) from throwing.
            Ref<SceneObject> at = path.empty() ? screen : screen->Find(path.substr(1));
            ASSERT_TRUE(at);
            auto group = at->AddComponent<CanvasGroup>();
            // Alpha is 0 in the switched-off case too, so the enabled flag alone decides the
            // different result.
            group->SetAlpha(0);
            group->SetEnabled(c.groupEnabled);
        }

        RenderFrame frame = Build();
        std::vector<std::string> drawn;
        // A missing overlay pass counts as nothing drawn, so the two cases with an empty list do
        // not depend on whether the pass exists.
        if (const CameraPass* overlay = Find(frame, FrameBuilder::OverlayPassName))
            for (const OverlayDraw& d : overlay->Overlay) drawn.push_back(names.at(d.Quad()->Tint.r));
        EXPECT_EQ(drawn, c.drawn);
        // Build() takes in the whole scene, so a tree left standing would add its elements to the
        // next case. The canvas is a child of screen and goes with it.
        screen->DestroyImmediate();
    }
}

// A canvas keeps the list of what its tree may draw until the tree changes shape; each change below is made after
// a frame was built from the kept list and must show in the next one. What shows (activity, sorting overrides) is
// read each frame.
TEST_F(FrameBuilderTest, TheKeptElementListFollowsTheTreeAsItChanges) {
    // The starting tree is Screen > Panel, Footer and Bare, with Badge and Inner below Panel and
    // Tip below Inner. Stray begins under Outside, where no canvas is above it, so it is missing
    // from the first lists.
    auto canvas = UiTest::MakeCanvas("Screen", 1);
    auto outside = SceneObject::Create("Outside");
    std::map<float, std::string> names;
    std::map<std::string, Ref<ScreenImage>> images;
    auto image = [&](const std::string& name, SceneObject& parent) {
        auto made = UiTest::MakeImage(name, parent);
        float key = static_cast<float>(names.size() + 1) / 16;  // each element's red names it
        made->SetColor({key, 0, 0, 1});
        names[key] = name;
        images[name] = made;
        return made;
    };
    auto panel = image("Panel", canvas->Object());
    image("Badge", panel->Object());
    auto footer = image("Footer", canvas->Object());
    auto bare = UiTest::MakeRect("Bare", canvas->Object());
    auto inner = UiTest::MakeRect("Inner", panel->Object());
    auto nested = inner->Object().AddComponent<Canvas>();
    // Set from the start but without effect until the nested canvas overrides sorting: Tip is
    // expected at the outer canvas's order 1 until that step, and at 7 after it.
    nested->SetSortingOrder(7);
    image("Tip", inner->Object());
    image("Stray", *outside);

    struct Step {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> drawn;  // each as "name@order"
    };
    // The steps build on each other and cannot be reordered or run alone: Late exists only once
    // the second step has made it, and a later one destroys it. The first step changes nothing,
    // but its build gives the canvas a kept list that the second step must then bring up to date.
    const std::vector<Step> steps = {
        {"nothing", [] {}, {"Panel@1", "Badge@1", "Tip@1", "Footer@1"}},
        {"an element made under another",
         [&] { image("Late", panel->Object()); },
         {"Panel@1", "Badge@1", "Tip@1", "Late@1", "Footer@1"}},
        {"an image added to an object that had none",
         [&] {
             auto added = bare->Object().AddComponent<ScreenImage>();
             // The image() helper has handed out 1/16 (Panel) to 6/16 (Late) by now, so 15/16
             // cannot clash with another element's key.
             added->SetColor({15.0f / 16, 0, 0, 1});
             names[15.0f / 16] = "Bare";
         },
         {"Panel@1", "Badge@1", "Tip@1", "Late@1", "Footer@1", "Bare@1"}},
        {"siblings reordered",
         [&] { footer->Object().SetSiblingIndex(0); },
         {"Footer@1", "Panel@1", "Badge@1", "Tip@1", "Late@1", "Bare@1"}},
        {"an element moved out of the canvas",
         [&] { images["Badge"]->Object().SetParent(outside); },
         {"Footer@1", "Panel@1", "Tip@1", "Late@1", "Bare@1"}},
        {"an element moved into the canvas",
         [&] { images["Stray"]->Object().SetParent(canvas->Object().Self()); },
         {"Footer@1", "Panel@1", "Tip@1", "Late@1", "Bare@1", "Stray@1"}},
        {"an element destroyed",
         [&] { images["Late"]->Object().DestroyImmediate(); },
         {"Footer@1", "Panel@1", "Tip@1", "Bare@1", "Stray@1"}},
        {"a nested canvas that starts to override the order",
         [&] { nested->SetOverrideSorting(true); },
         {"Footer@1", "Panel@1", "Tip@7", "Bare@1", "Stray@1"}},
        {"a branch switched off", [&] { panel->Object().SetActive(false); }, {"Footer@1", "Bare@1", "Stray@1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        // A build after every single step matters: with several changes between two builds, one of
        // them could refresh the list and hide that another does not.
        RenderFrame frame = Build();
        std::vector<std::string> drawn;
        // Overlay is read in the order of writing, not through OverlayOrder. That is why Tip@7 is
        // still expected between Panel@1 and Bare@1 and does not move to the end.
        if (const CameraPass* overlay = Find(frame, FrameBuilder::OverlayPassName))
            for (const OverlayDraw& d : overlay->Overlay)
                drawn.push_back(names.at(d.Quad()->Tint.r) + "@" + std::to_string(d.SortingOrder));
        EXPECT_EQ(drawn, step.drawn);
    }
}

// An image whose material carries a blur becomes a frosted pane of that blur; without a material, with a blur of
// 0 or with a broken number it stays a plain panel. The material is read each frame, so an animated blur follows.
TEST_F(FrameBuilderTest, ImagesWithABlurMaterialAreFrostedPanes) {
    auto canvas = UiTest::MakeCanvas("Card", 0);
    auto pane = UiTest::MakeImage("Blur", canvas->Object());
    auto material = std::make_shared<MaterialAsset>();
    struct Case {
        bool bMaterial;
        float blur;
        float drawn;
    };
    // Negative and NAN blurs both come out as 0. The case of -1 follows one of 2.5, so a blur kept
    // from the frame before would show up as a failure.
    const Case cases[] = {{false, 0, 0}, {true, 0, 0},   {true, 2.5f, 2.5f},
                          {true, -1, 0}, {true, NAN, 0}, {true, 0.25f, 0.25f}};
    for (const Case& c : cases) {
        // The same material object is changed in place for every case. In the first case it is not
        // attached to the pane, so the pane has no material at all.
        material->SetFloat("_BlurScale", c.blur);
        pane->SetMaterial(c.bMaterial ? material : nullptr);
        RenderFrame frame = Build();
        const CameraPass* overlay = Find(frame, FrameBuilder::OverlayPassName);
        ASSERT_TRUE(overlay);
        ASSERT_EQ(overlay->Overlay.size(), 1u);
        EXPECT_FLOAT_EQ(overlay->Overlay[0].Quad()->BackdropBlur, c.drawn) << c.blur;
    }
}

TEST_F(FrameBuilderTest, OverlayCanvasesDrawInScreenPixelsOverEveryCamera) {
    MakeCamera("Board", 0, 0xFFFFFFFFu);
    auto canvas = UiTest::MakeCanvas("Toast", 0);
    UiTest::Placement p;
    // Anchors and pivot all at the lower-left corner make Position a plain offset from the corner
    // of the screen: the image runs from (10, 20) to (110, 70), its size being 100x50.
    p.AnchorMin = p.AnchorMax = {0, 0};
    p.Pivot = {0, 0};
    p.Position = {10, 20};
    p.Size = {100, 50};
    UiTest::MakeImage("Note", canvas->Object(), p);

    RenderFrame frame = Build();
    ASSERT_EQ(frame.Passes.size(), 2u);
    // The last entry of the draw order must be the overlay pass, or a camera would paint over the
    // canvas.
    const CameraPass& overlay = frame.Passes[frame.DrawOrder().back()];
    EXPECT_EQ(overlay.Name, FrameBuilder::OverlayPassName);
    // Board has already drawn to the screen by then, so clearing here would wipe its picture.
    EXPECT_EQ(overlay.Clear, ClearMode::Nothing);
    ASSERT_EQ(overlay.Overlay.size(), 1u);
    const OverlayDraw& note = overlay.Overlay[0];
    EXPECT_EQ(note.Space, OverlaySpace::Screen);
    const Rect& a = note.Quad()->Area;
    // World turns the corners of the area into screen pixels. Checking the product, not the area
    // or the matrix alone, leaves open where the element keeps its own origin.
    Vector4 lowerLeft = note.World * Vector4(a.x, a.y, 0, 1);
    Vector4 upperRight = note.World * Vector4(a.x + a.width, a.y + a.height, 0, 1);
    EXPECT_NEAR(lowerLeft.x, 10, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 20, 1e-3f);
    EXPECT_NEAR(upperRight.x, 110, 1e-3f);
    EXPECT_NEAR(upperRight.y, 70, 1e-3f);
    // No camera in the board pass draws the overlay canvas.
    EXPECT_TRUE(Find(frame, "Board")->Overlay.empty());
}

// The pass is there even with no camera and no canvas. Nothing draws before it, so it has to clear
// colour and depth itself.
TEST_F(FrameBuilderTest, WithoutACameraTheOverlayPassClearsTheScreen) {
    RenderFrame frame = Build();
    ASSERT_EQ(frame.Passes.size(), 1u);
    EXPECT_EQ(frame.Passes[0].Clear, ClearMode::ColorAndDepth);
}

// World canvases and particles are picked by layer, as meshes are: Goals on layer 6 and Sparkle on
// layer 0 are both in Board's mask, and neither is in UI's.
TEST_F(FrameBuilderTest, WorldCanvasesAndParticlesGoToTheCamerasThatShowTheirLayer) {
    MakeCamera("Board", 0, (1u << DefaultLayer) | (1u << ItemLayer));
    MakeCamera("UI", 1, 1u << UILayer);
    auto goals = UiTest::MakeCanvas("Goals", 0, CanvasSpace::World);
    goals->Object().SetLayer(ItemLayer);
    goals->Object().SetPosition({0, 1, 2});
    UiTest::MakeImage("Goal", goals->Object());
    auto sparkle = SceneObject::Create("Sparkle");
    sparkle->SetLayer(DefaultLayer);
    auto effect = sparkle->AddComponent<ParticleEffect>();
    effect->MutableSettings().Look = ParticleShape::Star;
    effect->MutableSettings().SortingOrder = 4;
    // Emits three particles at once, so the frame holds them without any time having passed.
    effect->Emit(3);

    RenderFrame frame = Build();
    const CameraPass* board = Find(frame, "Board");
    ASSERT_EQ(board->Overlay.size(), 2u);
    const OverlayDraw& goal = board->Overlay[1];  // particles are written before canvases
    ASSERT_TRUE(goal.Quad());
    EXPECT_EQ(goal.Space, OverlaySpace::World);
    EXPECT_EQ(goal.World[3], (Vector4{0, 1, 2, 1}));
    // Stars stand at index 0 because of the writing order alone; their sorting order of 4 is above
    // the canvas's 0.
    const OverlayDraw& stars = board->Overlay[0];
    ASSERT_TRUE(stars.Particles());
    EXPECT_EQ(stars.Particles()->Shape, ParticleShape::Star);
    EXPECT_EQ(stars.Particles()->Particles.size(), 3u);
    EXPECT_EQ(stars.SortingOrder, 4);
    EXPECT_TRUE(Find(frame, "UI")->Overlay.empty());
}

TEST_F(FrameBuilderTest, SpritesMapTheirAreaOntoTextureCoordinates) {
    auto canvas = UiTest::MakeCanvas("Gallery", 0);
    auto thumb = UiTest::MakeImage("Thumb", canvas->Object());
    auto texture = Texture::FromImage(Image(64, 32));
    // The lower-left quarter of the picture, as texture pixels counted from the bottom.
    thumb->SetSprite({texture, {0, 0, 32, 16}, {0, 0}});
    RenderFrame frame = Build();
    const QuadDraw* q = Find(frame, FrameBuilder::OverlayPassName)->Overlay.at(0).Quad();
    EXPECT_EQ(q->Image, texture);
    // The picture is 64x32, so 32x16 pixels are half of each side. Texture coordinates count from
    // the top here: the bottom 16 of 32 rows begin at 1 - 16/32 = 0.5.
    EXPECT_EQ(q->Uv, (Rect{0, 0.5f, 0.5f, 0.5f}));

    thumb->SetSprite({texture, {}, {0, 0}});  // no area: the whole picture
    thumb->SetPreserveAspect(true);           // 2:1 inside a 100x100 square
    frame = Build();
    q = Find(frame, FrameBuilder::OverlayPassName)->Overlay.at(0).Quad();
    EXPECT_EQ(q->Uv, (Rect{0, 0, 1, 1}));
    // At 2:1 the full width of 100 leaves a height of 50, centred in the square, so y begins at
    // -25.
    EXPECT_EQ(q->Area, (Rect{-50, -25, 100, 50}));
}

TEST_F(FrameBuilderTest, ACameraWithATargetDrawsIntoItWithTheSceneLight) {
    auto camera = MakeCamera("Thumbnail", 0, 0xFFFFFFFFu);
    auto target = RenderTexture::Create(128, 64);
    camera->SetTarget(target);
    MakeShape("Apple", ItemLayer, {0, 0, 0}, {1, 0, 0, 1});
    auto sun = SceneObject::Create("Sun");
    sun->SetEulerAngles({90, 0, 0});  // shining straight down
    auto light = sun->AddComponent<SceneLight>();
    SceneLighting l;
    l.Intensity = 0.9f;
    light->SetLighting(l);

    // PassFor builds the pass of one camera without a whole frame. The viewport comes from the
    // target's 128x64, not from the screen.
    CameraPass pass = FrameBuilder::PassFor(*camera);
    EXPECT_EQ(pass.Target, target);
    EXPECT_EQ(pass.Viewport, (Rect{0, 0, 128, 64}));
    EXPECT_EQ(pass.Meshes.size(), 1u);
    EXPECT_FLOAT_EQ(pass.Lighting.Intensity, 0.9f);
    // The direction comes from the rotation of the light's object: a pitch of 90 degrees turns it
    // to point along -y. Only the intensity was set in the lighting itself.
    EXPECT_NEAR(pass.Lighting.Direction.y, -1.0f, 1e-5f);
    // The only camera draws off-screen, so an overlay pass clears the screen.
    RenderFrame frame = Build();
    ASSERT_EQ(frame.Passes.size(), 2u);
    EXPECT_EQ(frame.Passes[1].Clear, ClearMode::ColorAndDepth);
}

}  // namespace

namespace {

TEST_F(FrameBuilderTest, ShapesReadFromFilesKeepTheirKindAndWarnOnceAboutUnknownOnes) {
    auto obj = SceneObject::Create("Crate");
    auto shape = obj->AddComponent<ShapeRenderer>();
    // Sets the fields by name, as loading does, instead of going through SetShape. Size is width,
    // height and depth, so {0.2, 0.5, 0.2} equals a capsule 0.2 wide and 0.5 high.
    ASSERT_TRUE(Fields::Set(Fields::Of(*shape), "_kind", "capsule"));
    ASSERT_TRUE(Fields::Set(Fields::Of(*shape), "_size", Json::array({0.2, 0.5, 0.2})));
    EXPECT_EQ(shape->Shape(), MeshShape::Capsule(0.2f, 0.5f));
    // Setting an unknown kind succeeds; the name is resolved only when Shape() is asked, which
    // then falls back to a box.
    ASSERT_TRUE(Fields::Set(Fields::Of(*shape), "_kind", "barrel"));
    EXPECT_EQ(shape->Shape().Kind, MeshKind::Box);
    // A second request, made only to show that the warning is not repeated: the count below must
    // stay at 1.
    shape->Shape();
    EXPECT_EQ(log.Count("Unknown shape \"barrel\" on Crate"), 1);
}

}  // namespace

namespace {

TEST(MaterialAsset, ReadsItsLookAndFloatsFromAFile) {
    MaterialAsset m;
    FieldContext context;
    Fields::Read(Json::parse(R"({"Color": "#FF000080", "Lit": false, "Dim": 0.5, "Floats": {"_BlurScale": 2}})"),
                 Fields::Of(m), context);
    // The last two hex digits are the alpha: 0x80 is 128, hence 128 / 255.
    EXPECT_EQ(m.Surface(), (Material{{1, 0, 0, 128 / 255.0f}, false, 0.5f}));
    EXPECT_FLOAT_EQ(m.GetFloat("_BlurScale"), 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", -1), -1.0f);
    // Asked after GetFloat was given a fallback for the same name, so it also shows that reading a
    // missing float does not add it.
    EXPECT_FALSE(m.HasFloat("_Missing"));
    m.SetFloat("_BlurScale", 0.25f);
    // 0.25 is exact both as a float and as a double, so the written JSON number can be compared
    // without a tolerance.
    EXPECT_EQ(Fields::Write(Fields::Of(m), context)["Floats"]["_BlurScale"], 0.25f);
}

}  // namespace

namespace {

// A shape asking for more segments than a shape may have is drawn at the limit, with one warning naming it.
TEST_F(FrameBuilderTest, AShapeAskingForTooManySegmentsIsDrawnAtTheLimitWithOneWarning) {
    auto shape = MakeShape("Pearl", DefaultLayer, {0, 0, 0}, Color::White());
    shape->SetShape(MeshShape::Sphere(0.2f, 100000));
    EXPECT_EQ(shape->Shape().Segments, MeshBuilder::MaxSegments);
    // Asked twice on purpose. The whole list of warnings is compared below, so a second warning,
    // or one about something else, fails the test.
    EXPECT_EQ(shape->Shape().Segments, MeshBuilder::MaxSegments);
    EXPECT_EQ(
        log.Lines(LogLevel::Warning),
        std::vector<std::string>{"The shape on Pearl asks for 100000 segments; drawn with 128, the most a shape has"});
}

}  // namespace
