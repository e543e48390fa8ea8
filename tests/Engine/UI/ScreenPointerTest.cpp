/*
 * Checks which graphics lie under a screen point and in what order. A table of small scenes asks
 * for the topmost one at the screen centre, and each row builds its scene from nothing. The other
 * tests read the complete hit list, follow the pointer's own position and change the scene between
 * two hit tests. The fixture passes the same list to each query, so leftovers from an earlier
 * query would show up in the next result.
 */
#include "Engine/UI/ScreenPointer.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Input.h"
#include "UiTestScene.h"

using namespace Engine;
using UiTest::Placement;

namespace {

// The middle of the 1080 x 1920 screen. The Middle() placement covers x 340 to 740 and y 760 to
// 1160 around it on a full-screen parent, so a graphic placed that way is under this point.
const Vector2 kCentre{540, 960};

// A panel over the middle of the screen, 400 x 400 canvas units.
Placement Middle() { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}; }

struct HitCase {
    const char* Name;
    // Builds the scene and drops its local references on return; the objects stay in the scene for
    // the hit test.
    std::function<void()> Build;
    const char* Topmost;  // "" when nothing is hit
};

const HitCase kHits[] = {
    {"later sibling on top",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Earlier", c->Object(), Middle());
         UiTest::MakeImage("Later", c->Object(), Middle());
     },
     "Later"},
    {"child over its parent",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         auto panel = UiTest::MakeImage("Panel", c->Object(), Middle());
         UiTest::MakeImage("Button", panel->Object(), Middle());
         // Comes after the panel in the hierarchy but is only 10 x 10 in the bottom left corner,
         // so it doesn't cover the centre and the button inside the panel still wins.
         UiTest::MakeImage("NextPanel", c->Object(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
     },
     "Button"},
    {"higher sorting order wins over hierarchy order",
     [] {
         // Made before the header, so hierarchy order alone would put it underneath; 101 against 0
         // decides.
         auto dialog = UiTest::MakeCanvas("DialogCanvas", 101);
         UiTest::MakeImage("Dialog", dialog->Object(), Middle());
         auto header = UiTest::MakeCanvas("HeaderCanvas", 0);
         UiTest::MakeImage("Header", header->Object(), Middle());
     },
     "Dialog"},
    {"of two canvases with one order the later one is on top",
     [] {
         // With equal orders the hierarchy decides, so swapping the creation of these two canvases
         // would change the answer.
         auto first = UiTest::MakeCanvas("First", 3);
         UiTest::MakeImage("FirstPanel", first->Object(), Middle());
         auto second = UiTest::MakeCanvas("Second", 3);
         UiTest::MakeImage("SecondPanel", second->Object(), Middle());
     },
     "SecondPanel"},
    {"inactive element never catches",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Below", c->Object(), Middle());
         UiTest::MakeImage("Inactive", c->Object(), Middle())->Object().SetActive(false);
     },
     "Below"},
    {"disabled image never catches",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Below", c->Object(), Middle());
         UiTest::MakeImage("Disabled", c->Object(), Middle())->SetEnabled(false);
     },
     "Below"},
    {"image that is not a pointer target lets the tap through",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Below", c->Object(), Middle());
         UiTest::MakeImage("Decoration", c->Object(), Middle())->SetPointerTarget(false);
     },
     "Below"},
    {"fading curtain that does not block lets the tap through",
     [] {
         auto board = UiTest::MakeCanvas("BoardCanvas", 0);
         UiTest::MakeImage("BoardButton", board->Object(), Middle());
         // Order 200 and a stretched cover would win the hit. Only the group's blocking flag takes
         // the cover out, as half transparency has no say in it.
         auto curtain = UiTest::MakeCanvas("Curtain", 200);
         auto group = curtain->Object().AddComponent<CanvasGroup>();
         group->SetAlpha(0.5f);
         group->SetBlocksPointer(false);
         UiTest::MakeImage("Cover", curtain->Object(), UiTest::Stretched());
     },
     "BoardButton"},
    {"hidden dialog lets the tap through",
     [] {
         auto board = UiTest::MakeCanvas("BoardCanvas", 0);
         UiTest::MakeImage("BoardButton", board->Object(), Middle());
         auto dialog = UiTest::MakeCanvas("Dialog", 101);
         auto group = dialog->Object().AddComponent<CanvasGroup>();
         group->SetAlpha(0);
         group->SetInteractable(false);
         // Set on the dialog's root, yet it also has to reach the button nested inside the window.
         group->SetBlocksPointer(false);
         auto window = UiTest::MakeImage("Window", dialog->Object(), Middle());
         UiTest::MakeImage("NextButton", window->Object(), Middle());
     },
     "BoardButton"},
    {"a group that stops blocking anywhere above switches it off below",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Below", c->Object(), Middle());
         auto outer = UiTest::MakeRect("Outer", c->Object(), UiTest::Stretched());
         outer->Object().AddComponent<CanvasGroup>()->SetBlocksPointer(false);
         auto inner = UiTest::MakeRect("Inner", outer->Object(), UiTest::Stretched());
         // This group keeps its own settings and would block. The outer group's flag must still
         // win, or "Covered" would be on top.
         inner->Object().AddComponent<CanvasGroup>();
         UiTest::MakeImage("Covered", inner->Object(), Middle());
     },
     "Below"},
    {"a transparent group that still blocks catches the tap",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Below", c->Object(), Middle());
         auto shown = UiTest::MakeCanvas("Faded", 5);
         // Alpha 0 makes the blocker invisible but leaves its blocking flag alone, so it still
         // takes the tap from the canvas below.
         shown->Object().AddComponent<CanvasGroup>()->SetAlpha(0);
         UiTest::MakeImage("Blocker", shown->Object(), Middle());
     },
     "Blocker"},
    {"disabled canvas shows and catches nothing",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         UiTest::MakeImage("Panel", c->Object(), Middle());
         c->SetEnabled(false);
     },
     ""},
    {"a point beside every element hits nothing",
     [] {
         auto c = UiTest::MakeCanvas("Canvas");
         // Covers only x and y from 0 to 100, far from the centre.
         UiTest::MakeImage("Corner", c->Object(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
     },
     ""},
    {"an element outside a canvas is not on screen",
     [] {
         auto loose = SceneObject::Create("Loose");
         auto rect = loose->AddComponent<LayoutRect>();
         // Made larger than the screen, so that a miss can only come from the absent canvas and
         // not from its position.
         rect->SetSizeDelta({5000, 5000});
         loose->AddComponent<ScreenImage>();
     },
     ""},
};

class ScreenPointerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
    }
    // Lists the names under a point, topmost first. The hits stay in the member, so a test can
    // look at their other fields after the call.
    std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<std::string> names;
        ScreenPointer::HitAll(p, hits);
        for (auto& h : hits) names.push_back(h.Object->Name());
        return names;
    }
    std::vector<PointerHit> hits;
};

class TopmostHit : public ScreenPointerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TopmostHit, TheTopmostPointerTargetCatchesTheTap) {
    GetParam().Build();
    auto top = ScreenPointer::TopmostAt(kCentre);
    // A miss gives an empty reference, which is mapped to the table's "".
    std::string name = top ? top->Name() : "";
    EXPECT_EQ(name, GetParam().Topmost);
    // The yes-or-no query has to agree with the topmost one, on hits and misses alike.
    EXPECT_EQ(ScreenPointer::IsOverElement(kCentre), !name.empty());
}

// The row's name becomes the test's name, with each character other than a letter or digit turned
// into an underscore as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Scenes, TopmostHit, ::testing::ValuesIn(kHits), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(ScreenPointerTest, HitsAreListedTopmostFirstIntoTheCallersList) {
    auto board = UiTest::MakeCanvas("Board", 0);
    UiTest::MakeImage("Background", board->Object(), UiTest::Stretched());
    auto dialog = UiTest::MakeCanvas("Dialog", 101);
    auto window = UiTest::MakeImage("Window", dialog->Object(), Middle());
    UiTest::MakeImage("Button", window->Object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto later = UiTest::MakeCanvas("Toast", 101);
    // Hangs from the top edge and covers y 1820 to 1920. The point (540, 1900) is therefore on the
    // toast and the background but above the window, which ends at 1160.
    UiTest::MakeImage("Toast", later->Object(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 100}});

    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Button", "Window", "Background"}));
    // The caller's list is emptied first, so a miss leaves it empty.
    EXPECT_EQ(NamesAt({540, 1900}), (std::vector<std::string>{"Toast", "Background"}));
    ASSERT_FALSE(hits.empty());
    // These are the hits of the second query, so the front one belongs to the toast. The dialog
    // has order 101 as well, which is why the owning canvas is checked too.
    EXPECT_EQ(hits.front().SortingOrder, 101);
    EXPECT_EQ(hits.front().OwnerCanvas.Get(), later.Get());
    // Only the background reached (10, 10), so hiding the board leaves nothing there.
    board->Object().SetActive(false);
    EXPECT_TRUE(NamesAt({10, 10}).empty());
}

TEST_F(ScreenPointerTest, PointerOverElementFollowsThePointerPosition) {
    auto c = UiTest::MakeCanvas("Canvas");
    UiTest::MakeImage("Button", c->Object(), Middle());
    Input::PointerMove({10, 10});
    Step();
    EXPECT_FALSE(ScreenPointer::IsPointerOverElement());
    // The press carries its own position, so no separate move to the centre is needed.
    Input::PointerDown(kCentre);
    Step();
    EXPECT_TRUE(ScreenPointer::IsPointerOverElement());
}

// Hit tests keep the list of pointer targets between taps: a graphic made, freed, switched on or off, or given
// another pointer-target flag after an earlier hit test counts at the next one.
TEST_F(ScreenPointerTest, ChangesAfterAHitTestReachTheNextOne) {
    auto c = UiTest::MakeCanvas("Canvas");
    auto back = UiTest::MakeImage("Back", c->Object(), Middle());
    auto front = UiTest::MakeImage("Front", c->Object(), Middle());
    // Declared outside the table because one row makes the graphic and a later one hides it.
    Ref<ScreenImage> late;
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::vector<std::string> Hits;
    };
    // The rows build on each other and can't be reordered. "Glass" stays in the scene as a
    // non-target after its row, and "front" must not be used once its object is destroyed.
    const Case cases[] = {
        {"as built", [] {}, {"Front", "Back"}},
        {"front no longer a target", [&] { front->SetPointerTarget(false); }, {"Back"}},
        {"front a target again", [&] { front->SetPointerTarget(true); }, {"Front", "Back"}},
        {"graphic switched off", [&] { back->SetEnabled(false); }, {"Front"}},
        {"graphic switched on", [&] { back->SetEnabled(true); }, {"Front", "Back"}},
        {"graphic made", [&] { late = UiTest::MakeImage("Late", c->Object(), Middle()); }, {"Late", "Front", "Back"}},
        {"graphic made as no target",
         [&] { UiTest::MakeImage("Glass", c->Object(), Middle())->SetPointerTarget(false); },
         {"Late", "Front", "Back"}},
        {"graphic freed", [&] { front->Object().DestroyImmediate(); }, {"Late", "Back"}},
        {"object hidden", [&] { late->Object().SetActive(false); }, {"Back"}},
    };
    for (const Case& k : cases) {
        // No frame is stepped between the change and the query, so the change has to count at
        // once.
        k.Change();
        EXPECT_EQ(NamesAt(kCentre), k.Hits) << k.Name;
    }
}

}  // namespace
