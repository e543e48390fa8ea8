/*
 * Checks that canvases drawn through a camera, or standing in the world, agree with screen pixels
 * in both directions. The parameterized fixture builds one camera and one scaled canvas per view,
 * and its tests convert between pixels, canvas units and world positions, then compare with values
 * worked out from the screen size alone. The second fixture has a main camera and several canvases
 * and checks which element a tap reaches. The layout rectangle, the camera projection and the
 * pointer lookup must all use the same camera for these to hold.
 */
#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/UI/ScreenPointer.h"
#include "Engine/UI/ScreenPoints.h"
#include "UiTestScene.h"

using namespace Engine;

namespace {

struct ViewCase {
    const char* Name;
    int ScreenW, ScreenH;
    bool Orthographic;
    float SizeOrFov;  // orthographic size, or vertical field of view in degrees
    Vector3 Position;
    Vector3 Euler;
    float PlaneDistance;
};

// The views vary one thing after another: screen size, position, rotation, projection and plane
// distance. The expected values depend only on the screen size and the plane distance, so a result
// that shifts with the camera's pose shows up as a failure.
const ViewCase kViews[] = {
    {"orthographic at the origin", 1080, 1920, true, 9.6f, {0, 0, 0}, {0, 0, 0}, 15},
    {"orthographic, half-size screen, moved", 540, 960, true, 5, {3, -2, 10}, {0, 0, 0}, 15},
    {"orthographic, turned", 1080, 2400, true, 5, {0, 1, 0}, {20, 35, 0}, 15},
    {"perspective, turned", 1080, 1920, false, 60, {1, 2, -5}, {10, -30, 0}, 15},
    {"perspective, close plane", 720, 1280, false, 40, {0, 0, 0}, {0, 0, 0}, 2},
};

class CanvasThroughCamera : public EngineTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto& v = GetParam();
        Screen::SetSize(v.ScreenW, v.ScreenH);
        auto eye = SceneObject::Create("UICamera");
        eye->SetPosition(v.Position);
        eye->SetEulerAngles(v.Euler);
        uiCamera = eye->AddComponent<Camera>();
        uiCamera->SetOrthographic(v.Orthographic);
        if (v.Orthographic)
            uiCamera->SetOrthographicSize(v.SizeOrFov);
        else
            uiCamera->SetFieldOfView(v.SizeOrFov);
        canvas = UiTest::MakeCanvas("Overlay", 0, CanvasSpace::ScreenCamera);
        canvas->SetWorldCamera(uiCamera);
        canvas->SetPlaneDistance(v.PlaneDistance);
        // Match 1 fits by height, so the canvas is 1920 units tall on whatever screen, and its
        // width follows from the screen's shape.
        canvas->Object().AddComponent<ResolutionScaler>()->SetMatch(1);
        root = canvas->Object().GetComponent<LayoutRect>();
        // Pixels per canvas unit: 0.5 on the 540 x 960 screen, 1.25 on the 1080 x 2400 one.
        scale = static_cast<float>(v.ScreenH) / 1920.0f;
    }
    Ref<Camera> uiCamera;
    Ref<Canvas> canvas;
    Ref<LayoutRect> root;
    float scale = 1;
};

TEST_P(CanvasThroughCamera, TheCanvasCoversTheScreenOnItsPlane) {
    // Corners run from the bottom left around to the top right at index 2. Projected back, they
    // must hit pixel (0, 0) and the screen's full size, with z giving the distance from the
    // camera.
    auto corners = root->WorldCorners();
    Vector3 bl = uiCamera->ProjectToScreen(corners[0]);
    Vector3 tr = uiCamera->ProjectToScreen(corners[2]);
    EXPECT_NEAR(bl.x, 0, 1e-2f);
    EXPECT_NEAR(bl.y, 0, 1e-2f);
    EXPECT_NEAR(tr.x, GetParam().ScreenW, 1e-2f);
    EXPECT_NEAR(tr.y, GetParam().ScreenH, 1e-2f);
    EXPECT_NEAR(bl.z, GetParam().PlaneDistance, 1e-3f);
}

TEST_P(CanvasThroughCamera, AScreenPointBecomesTheLocalPointUnderIt) {
    const Vector2 centre(GetParam().ScreenW * 0.5f, GetParam().ScreenH * 0.5f);
    for (Vector2 p : {centre, Vector2(0, 0), Vector2(100, 300), centre + Vector2(37, -211)}) {
        Vector2 local;
        ASSERT_TRUE(ScreenPoints::ScreenPointToLocalPointInRect(*root, p, uiCamera.Get(), local));
        // Local points count from the middle of the canvas in canvas units. On the 1080 x 2400
        // screen, pixel (100, 300) is (-440, -900) from the centre, which divided by 1.25 gives
        // (-352, -720).
        Vector2 expected = (p - centre) / scale;
        EXPECT_NEAR(local.x, expected.x, 2e-2f);
        EXPECT_NEAR(local.y, expected.y, 2e-2f);
    }
}

TEST_P(CanvasThroughCamera, AWorldPointOfTheBoardLandsUnderTheFinger) {
    // The tutorial finger: a board item seen by the board camera, pointed at on the overlay.
    auto boardEye = SceneObject::Create("BoardCamera");
    boardEye->SetPosition({0, 3, -6});
    boardEye->SetEulerAngles({25, 0, 0});
    auto boardCamera = boardEye->AddComponent<Camera>();
    auto finger = UiTest::MakeRect("Finger", canvas->Object(), {});

    const Vector3 item{0.4f, 0.8f, 1.5f};
    // Two cameras take part: the board camera turns the world point into a pixel, and the canvas's
    // own camera turns that pixel into a local point. Swapping them would put the finger somewhere
    // else.
    Vector2 screen = ScreenPoints::WorldToScreenPoint(boardCamera.Get(), item);
    Vector2 local;
    ASSERT_TRUE(ScreenPoints::ScreenPointToLocalPointInRect(*root, screen, uiCamera.Get(), local));
    finger->SetAnchoredPosition(local);
    // The object's position is read directly on the next line, so the new anchored position has to
    // be written through to it first; no frame runs in between.
    finger->ApplyLayoutUpwards();
    Vector3 shown = uiCamera->ProjectToScreen(finger->Object().Position());
    EXPECT_NEAR(shown.x, screen.x, 2e-2f);
    EXPECT_NEAR(shown.y, screen.y, 2e-2f);
}

TEST_P(CanvasThroughCamera, TapsReachElementsThroughTheCamera) {
    // Pinned by its bottom left corner, the button covers 100 to 400 across and 200 to 300 up, in
    // canvas units.
    auto button = UiTest::MakeImage("Button", canvas->Object(), {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 100}});
    // Scaling turns canvas units into pixels: on the 540 x 960 screen these are (125, 125) and
    // (225, 125). The second lies 50 units past the button's right edge.
    Vector2 inside = Vector2(250, 250) * scale, outside = Vector2(450, 250) * scale;
    EXPECT_EQ(ScreenPointer::TopmostAt(inside).Get(), &button->Object());
    EXPECT_FALSE(ScreenPointer::TopmostAt(outside));
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "orthographic, turned" becomes "orthographic__turned". Two views whose names differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Views, CanvasThroughCamera, ::testing::ValuesIn(kViews), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class CanvasSpacesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        auto eye = SceneObject::Create("Camera");
        eye->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // World canvases are tapped through the main camera, so the last test depends on this flag
        // and later takes it away.
        camera->SetMain(true);
    }
    Ref<Camera> camera;
};

TEST_F(CanvasSpacesTest, OverlaysSitAboveCameraCanvasesAndNearerPlanesAboveFartherOnes) {
    auto far = UiTest::MakeCanvas("Far", 0, CanvasSpace::ScreenCamera);
    far->SetWorldCamera(camera);
    far->SetPlaneDistance(50);
    UiTest::MakeImage("FarPanel", far->Object(), UiTest::Stretched());
    auto nearCanvas = UiTest::MakeCanvas("Near", 0, CanvasSpace::ScreenCamera);
    nearCanvas->SetWorldCamera(camera);
    nearCanvas->SetPlaneDistance(15);
    UiTest::MakeImage("NearPanel", nearCanvas->Object(), UiTest::Stretched());
    // A camera canvas with a higher order is drawn over both, whatever its distance.
    auto dialog = UiTest::MakeCanvas("Dialog", 101, CanvasSpace::ScreenCamera);
    dialog->SetWorldCamera(camera);
    dialog->SetPlaneDistance(80);
    UiTest::MakeImage("DialogPanel", dialog->Object(), {});
    // A screen-camera canvas without a camera is an overlay.
    auto loose = UiTest::MakeCanvas("Loose", -5, CanvasSpace::ScreenCamera);
    // Sits in the bottom left 100 x 100 corner, away from the screen centre, so it stays out of
    // the list of hits taken there.
    UiTest::MakeImage("LoosePanel", loose->Object(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});

    std::vector<PointerHit> hits;
    ScreenPointer::HitAll({540, 960}, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.Object->Name());
    // Topmost first. The order of 101 puts the dialog in front although its plane at 80 is the
    // farthest; the other two share order 0, so the plane at 15 comes before the one at 50.
    EXPECT_EQ(names, (std::vector<std::string>{"DialogPanel", "NearPanel", "FarPanel"}));
    // The stretched panels cover this pixel too. The overlay wins even with order -5, because the
    // order is not compared between overlays and camera canvases.
    EXPECT_EQ(ScreenPointer::TopmostAt({50, 50})->Name(), "LoosePanel");
    EXPECT_EQ(loose->EffectiveSpace(), CanvasSpace::ScreenOverlay);
}

TEST_F(CanvasSpacesTest, WorldCanvasesAreTappedThroughTheMainCamera) {
    // A goal panel on a packing box: 1 x 1 world units in front of the camera.
    auto panel = UiTest::MakeCanvas("GoalPanel", 0, CanvasSpace::World);
    panel->Object().SetPosition({2, 0, 0});
    panel->Object().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto rect = panel->Object().GetComponent<LayoutRect>();
    rect->SetSizeDelta({100, 100});
    auto image = panel->Object().AddComponent<ScreenImage>();

    // The panel is centred on x = 2 and reaches from 1.5 to 2.5, and from -0.5 to 0.5 in y. The
    // first point is inside, the second 0.2 past the right edge.
    Vector2 onPanel = camera->ProjectToScreen({2.2f, 0.3f, 0});
    Vector2 beside = camera->ProjectToScreen({2.7f, 0, 0});
    EXPECT_EQ(ScreenPointer::TopmostAt(onPanel).Get(), &panel->Object());
    EXPECT_FALSE(ScreenPointer::TopmostAt(beside));
    // The panel keeps the size it was given: a world canvas is not stretched over the screen.
    EXPECT_FALSE(rect->IsDriven());
    auto corners = rect->WorldCorners();
    // 100 units at a scale of 0.01 make a width of 1.
    EXPECT_NEAR(corners[2].x - corners[0].x, 1.0f, 1e-4f);

    // Without a main camera there is nothing to cast the tap through, so the same pixel that hit
    // before now finds no element.
    camera->SetMain(false);
    EXPECT_FALSE(ScreenPointer::TopmostAt(onPanel));
}

}  // namespace
