#include "Engine/UI/LayoutRect.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace Engine;
using UiTest::Placement;

namespace {

class LayoutRectTest : public EngineTest {};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

// The screen corners of a rectangle on an overlay canvas scaled for the 1080 x 1920 layout.
struct PlacementCase {
    const char* Name;
    int ScreenW, ScreenH;
    float Match;       // 0: fit the width, 1: fit the height
    Placement Parent;  // a stretched panel with offsets sits between the canvas and the element
    Placement Element;
    Vector2 BottomLeft, TopRight;
};

const PlacementCase kPlacements[] = {
    // Half-size screen: 0.5 pixels per canvas unit whatever the match.
    {"pinned to the centre",
     540,
     960,
     0,
     UiTest::Stretched(),
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}},
     {270, 355},
     {370, 405}},
    {"pinned to the top left",
     540,
     960,
     0,
     UiTest::Stretched(),
     {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}},
     {10, 895},
     {110, 945}},
    {"stretched across the bottom",
     540,
     960,
     0,
     UiTest::Stretched(),
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 200}},
     {25, 25},
     {515, 125}},
    {"stretched over all",
     540,
     960,
     0,
     UiTest::Stretched(),
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     {0, 0},
     {540, 960}},
    // A panel inset by 100 units on every side; the element pinned to its top right corner.
    {"pinned inside an inset panel",
     540,
     960,
     0,
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}},
     {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}},
     {440, 860},
     {490, 910}},
    // A taller phone fitted by height: 1.25 pixels per unit, the canvas 864 units wide.
    {"tall screen, pinned to the right edge",
     1080,
     2400,
     1,
     UiTest::Stretched(),
     {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 200}},
     {942.5f, 1075},
     {1067.5f, 1325}},
    {"tall screen, stretched with offsets",
     1080,
     2400,
     1,
     UiTest::Stretched(),
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-100, -200}},
     {75, 150},
     {1030, 2300}},
    // The same tall screen fitted by width: 1 pixel per unit, the canvas 1080 x 2400 units.
    {"tall screen by width, pinned to the top",
     1080,
     2400,
     0,
     UiTest::Stretched(),
     {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 100}},
     {390, 2200},
     {690, 2300}},
};

class LayoutPlacement : public LayoutRectTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(LayoutPlacement, CornersLandWhereTheAnchorsPutThem) {
    const auto& c = GetParam();
    Screen::SetSize(c.ScreenW, c.ScreenH);
    auto canvas = UiTest::MakeCanvas("Canvas");
    auto scaler = canvas->Object().AddComponent<ResolutionScaler>();
    scaler->SetMatch(c.Match);
    auto panel = UiTest::MakeRect("Panel", canvas->Object(), c.Parent);
    auto element = UiTest::MakeRect("Element", panel->Object(), c.Element);

    auto corners = element->WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, c.BottomLeft, "bottom left");
    ExpectNear({corners[2].x, corners[2].y}, c.TopRight, "top right");
    // Counter-clockwise from the bottom left.
    ExpectNear({corners[1].x, corners[1].y}, {c.BottomLeft.x, c.TopRight.y}, "top left");
    ExpectNear({corners[3].x, corners[3].y}, {c.TopRight.x, c.BottomLeft.y}, "bottom right");
}

INSTANTIATE_TEST_SUITE_P(Anchors, LayoutPlacement, ::testing::ValuesIn(kPlacements), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(LayoutRectTest, OffsetsMoveOneCornerAndKeepTheOther) {
    Screen::SetSize(1080, 1920);
    auto canvas = UiTest::MakeCanvas("Canvas");
    auto rect = UiTest::MakeRect("Hole", canvas->Object(), UiTest::Stretched());

    rect->SetOffsetMin({430, 900});
    rect->SetOffsetMax({-430, -900});
    ExpectNear(rect->OffsetMin(), {430, 900}, "offset min");
    ExpectNear(rect->OffsetMax(), {-430, -900}, "offset max");
    auto corners = rect->WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {430, 900}, "bottom left");
    ExpectNear({corners[2].x, corners[2].y}, {650, 1020}, "top right");

    // Moving the lower corner leaves the upper one where it was.
    rect->SetOffsetMin({0, 0});
    corners = rect->WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0}, "bottom left after");
    ExpectNear({corners[2].x, corners[2].y}, {650, 1020}, "top right after");
}

TEST_F(LayoutRectTest, SizeAlongAnAxisKeepsAnchorsAndPivot) {
    Screen::SetSize(1080, 1920);
    auto canvas = UiTest::MakeCanvas("Canvas");
    // A panel down the left edge over the full height.
    auto left = UiTest::MakeRect("Left", canvas->Object(), {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100, 0}});

    left->SetSizeAlong(LayoutAxis::Horizontal, 430);
    EXPECT_EQ(left->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(left->AnchorMax(), Vector2(0, 1));
    ExpectNear(left->Size(), {430, 1920}, "size");
    auto corners = left->WorldCorners();
    ExpectNear({corners[2].x, corners[2].y}, {430, 1920}, "top right");

    auto top = UiTest::MakeRect("Top", canvas->Object(), UiTest::Stretched());
    top->SetSizeAlong(LayoutAxis::Vertical, 200);
    ExpectNear(top->Size(), {1080, 200}, "stretched size");
}

TEST_F(LayoutRectTest, StretchedChildrenFollowWhenTheParentsAnchorsChange) {
    // What the safe-area fitter does: the content rectangle's anchors move in, its children go with it.
    Screen::SetSize(1080, 2400);
    auto canvas = UiTest::MakeCanvas("Canvas");
    auto content = UiTest::MakeRect("SafeArea", canvas->Object(), UiTest::Stretched());
    auto header = UiTest::MakeRect("Header", content->Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}});
    auto before = header->WorldCorners();
    EXPECT_NEAR(before[2].y, 2400, 1e-3f);

    content->SetAnchors({0, 100.0f / 2400}, {1, 2300.0f / 2400});
    auto after = header->WorldCorners();
    EXPECT_NEAR(after[2].y, 2300, 1e-3f);
    EXPECT_NEAR(after[0].y, 2100, 1e-3f);
    EXPECT_EQ(header->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(LayoutRectTest, AMoveMadeOnTheObjectBecomesTheAnchoredPosition) {
    Screen::SetSize(1080, 1920);
    auto canvas = UiTest::MakeCanvas("Canvas");
    auto finger = UiTest::MakeRect("Finger", canvas->Object(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50}});
    finger->WorldCorners();

    // A tween or a script moves the object itself by (+30, -20).
    Vector3 p = finger->Object().LocalPosition();
    finger->Object().SetLocalPosition({p.x + 30, p.y - 20, p.z});
    ExpectNear(finger->AnchoredPosition(), {130, 80}, "anchored after the move");
    auto corners = finger->WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {105, 55}, "bottom left after the move");
}

TEST_F(LayoutRectTest, TheFirstCanvasAboveAnElementOwnsIt) {
    auto outer = UiTest::MakeCanvas("Outer", 3);
    auto panel = UiTest::MakeRect("Panel", outer->Object());
    auto inner = panel->Object().AddComponent<Canvas>();
    auto label = UiTest::MakeRect("Label", panel->Object());
    auto loose = SceneObject::Create("Loose");

    EXPECT_EQ(label->OwnerCanvas(), inner.Get());
    EXPECT_EQ(Canvas::Of(outer->Object()), outer.Get());
    EXPECT_EQ(Canvas::Of(*loose), nullptr);
    EXPECT_EQ(inner->RootCanvas(), outer.Get());
    // A canvas inside another one draws with the outer order unless it overrides it.
    EXPECT_EQ(inner->EffectiveSortingOrder(), 3);
    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(9);
    EXPECT_EQ(inner->EffectiveSortingOrder(), 9);
    // Only the root sizes itself to the screen.
    EXPECT_TRUE(outer->Object().GetComponent<LayoutRect>()->WorldCorners()[2].x > 0);
    EXPECT_FALSE(panel->IsDriven());
}

}  // namespace
