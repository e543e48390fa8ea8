// The frame's layout pass places only what changed: these check that whatever changes a rectangle's place (its
// parent, the screen, a move from outside, being hidden meanwhile, a change in the tree's shape) still reaches it,
// at the pass and when read straight after a write.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Screen.h"
#include "Engine/UI/ScreenPointer.h"
#include "UiTestScene.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

// A 1080 x 1920 screen with a scaled overlay canvas, a 400 x 300 panel in its middle and a 50 x 50 badge pinned
// by its top right corner to the panel's top right corner (740, 1110).
class LayoutPassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = UiTest::MakeCanvas("Canvas");
        canvas->Object().AddComponent<ResolutionScaler>();
        panel =
            UiTest::MakeRect("Panel", canvas->Object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        badge = UiTest::MakeImage("Badge", panel->Object(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
        Step();
    }

    // Where the badge's object stands: what the pass wrote, read without bringing anything up to date.
    Vector3 BadgePlaced() const { return badge->Object().Position(); }
    LayoutRect& BadgeRect() const { return *badge->Object().GetComponent<LayoutRect>(); }

    Ref<Canvas> canvas;
    Ref<LayoutRect> panel;
    Ref<ScreenImage> badge;
};

struct ChangeCase {
    const char* Name;
    std::function<void(Canvas&, LayoutRect& panel)> Change;
    Vector2 BadgeAt;  // the badge's top right corner afterwards, in screen pixels
};

const ChangeCase kChanges[] = {
    {"parent resized",
     [](Canvas&, LayoutRect& p) {
         p.SetSizeDelta({600, 500});
     },
     {840, 1210}},
    {"parent moved",
     [](Canvas&, LayoutRect& p) {
         p.SetAnchoredPosition({100, -50});
     },
     {840, 1060}},
    {"parent pivot moved",
     [](Canvas&, LayoutRect& p) {
         p.SetPivot({0, 0});
     },
     {940, 1260}},
    {"parent stretched",
     [](Canvas&, LayoutRect& p) {
         p.SetAnchors({0, 0}, {1, 1});
     },
     {1280, 2070}},
    {"parent offsets",
     [](Canvas&, LayoutRect& p) {
         p.SetOffsetMax({300, 200});
     },
     {840, 1160}},
    {"screen halved", [](Canvas&, LayoutRect&) { Screen::SetSize(540, 960); }, {370, 555}},
    {"screen widened, fitted by height",
     [](Canvas& c, LayoutRect&) {
         c.Object().GetComponent<ResolutionScaler>()->SetMatch(1);
         Screen::SetSize(1440, 1920);
     },
     {920, 1110}},
    {"canvas scaler switched off on a half screen",
     [](Canvas& c, LayoutRect&) {
         Screen::SetSize(540, 960);
         c.Object().GetComponent<ResolutionScaler>()->SetEnabled(false);
     },
     {470, 630}},
};

class LayoutPassChange : public LayoutPassTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutPassChange, TheNextFramePlacesTheChildWhereItsParentNowPutsIt) {
    GetParam().Change(*canvas, *panel);
    Step();
    ExpectNear(BadgePlaced(), GetParam().BadgeAt, "after the frame");
    // A frame with nothing new leaves it there.
    Step();
    ExpectNear(BadgePlaced(), GetParam().BadgeAt, "a frame later");
}

TEST_P(LayoutPassChange, AChangeAfterQuietFramesStillReachesTheChild) {
    // Frames that find nothing new pass over the tree without placing anything; the change after them counts.
    Step(3);
    GetParam().Change(*canvas, *panel);
    Step();
    ExpectNear(BadgePlaced(), GetParam().BadgeAt, "after quiet frames");
}

TEST_P(LayoutPassChange, AReadRightAfterTheWriteIsUpToDate) {
    // A script changes the layout and reads the corners in the same frame, before any pass ran.
    GetParam().Change(*canvas, *panel);
    auto corners = BadgeRect().WorldCorners();
    ExpectNear(corners[2], GetParam().BadgeAt, "top right read at once");
    ExpectNear(corners[0], GetParam().BadgeAt - BadgeRect().Size() * canvas->ScaleFactor(), "bottom left read at once");
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutPassChange, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(LayoutPassTest, AStretchedChildsSizeFollowsItsParentAtOnce) {
    auto fill = UiTest::MakeRect("Fill", panel->Object(), UiTest::Stretched());
    EXPECT_EQ(fill->Size(), Vector2(400, 300));
    panel->SetSizeDelta({200, 100});
    EXPECT_EQ(fill->Size(), Vector2(200, 100));
    Screen::SetSize(540, 960);
    panel->SetAnchors({0, 0}, {1, 1});
    // Stretched over a 1080 x 1920 canvas (half a unit per pixel now), plus the size delta.
    EXPECT_EQ(fill->Size(), Vector2(1280, 2020));
}

struct HiddenCase {
    const char* Name;
    bool HidePanel;  // else only the badge is hidden
};

class LayoutPassHidden : public LayoutPassTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(LayoutPassHidden, AHiddenSubtreeIsPlacedWhenShownAgain) {
    SceneObject& hidden = GetParam().HidePanel ? panel->Object() : badge->Object();
    hidden.SetActive(false);
    Step();
    Screen::SetSize(540, 960);
    Step(3);
    panel->SetSizeDelta({600, 500});
    Step(2);
    hidden.SetActive(true);
    Step();
    // 300 x 250 pixels around the middle of a 540 x 960 screen.
    ExpectNear(BadgePlaced(), {420, 605}, "shown again");
}

INSTANTIATE_TEST_SUITE_P(Hidden, LayoutPassHidden,
                         ::testing::Values(HiddenCase{"panel", true}, HiddenCase{"badge", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayoutPassTest, AMoveFromOutsideIsKeptWhenTheParentChangesLater) {
    // A tween or a script moves the badge's object by (+30, -20); the next frame's pass takes it over.
    Vector3 p = badge->Object().LocalPosition();
    badge->Object().SetLocalPosition({p.x + 30, p.y - 20, p.z});
    Step();
    EXPECT_EQ(BadgeRect().AnchoredPosition(), Vector2(30, -20));

    panel->SetSizeDelta({600, 500});
    Step();
    ExpectNear(BadgePlaced(), {870, 1190}, "moved badge on the grown panel");
}

TEST_F(LayoutPassTest, ChangesInTheTreesShapeReachWhatWasLookedUpBefore) {
    badge->Object().AddComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(badge->GroupAlpha(), 1);
    EXPECT_TRUE(ScreenPointer::IsOverElement({730, 1100}));

    // A group added above after the badge's links were made.
    auto fade = panel->Object().AddComponent<CanvasGroup>();
    fade->SetAlpha(0.5f);
    fade->SetBlocksPointer(false);
    EXPECT_FLOAT_EQ(badge->GroupAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(badge->DisplayedColor().a, 0.5f);
    EXPECT_FALSE(ScreenPointer::IsOverElement({730, 1100}));

    // Given another parent: a 200 x 100 panel pinned to the canvas's bottom left corner.
    auto corner = UiTest::MakeRect("Corner", canvas->Object(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
    auto inner = corner->Object().AddComponent<Canvas>();
    Step();
    badge->Object().SetParent(&corner->Object(), false);
    Step();
    ExpectNear(BadgePlaced(), {200, 100}, "on the new parent");
    EXPECT_EQ(badge->OwnerCanvas(), inner.Get());
    EXPECT_EQ(BadgeRect().ParentRect(), corner.Get());
    EXPECT_FLOAT_EQ(badge->GroupAlpha(), 1);
    EXPECT_TRUE(ScreenPointer::IsOverElement({190, 90}));

    // A switched-off canvas on the way up hides it from the pointer.
    inner->SetEnabled(false);
    EXPECT_FALSE(ScreenPointer::IsOverElement({190, 90}));
}

}  // namespace
