/*
 * Drives screen buttons with pointer input and checks the clicks, states and tints that come out.
 * The fixture puts two labelled buttons on one canvas, and their listeners append "A" or "B" to a
 * shared list. Gestures go through small helpers that hand one pointer event to Input and then
 * step a frame, so the button has handled it before the next one comes. Two tables run this scene
 * through gestures and through conditions that block a click, and the remaining tests look at
 * timing, listener handling and the colour fade.
 */
#include "Engine/UI/ScreenButton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Engine/UI/ScreenPointer.h"
#include "UiTestScene.h"

using namespace Engine;
using UiTest::Placement;

namespace {

// Two buttons side by side in the middle of a 1080 x 1920 screen, and an empty strip at the bottom.
const Vector2 kOnA{340, 960}, kOnB{740, 960}, kOnNothing{540, 100};

class ScreenButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = UiTest::MakeCanvas("Canvas");
        // The offsets count from the canvas centre (540, 960), so -200 puts A's middle at x = 340,
        // which is kOnA. At 300 x 200 A covers x 190 to 490 and B 590 to 890, both over y 860 to
        // 1060, so kOnNothing at y = 100 misses them.
        a = MakeButton("A", {-200, 0});
        b = MakeButton("B", {200, 0});
        Step();
    }

    Ref<ScreenButton> MakeButton(const std::string& name, Vector2 position) {
        auto image =
            UiTest::MakeImage(name, canvas->Object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {300, 200}});
        // A label on top of the button's image, as buttons have: the tap reaches the button through it.
        auto label = UiTest::MakeImage(name + "Label", image->Object(), UiTest::Stretched());
        // No target graphic is set here. The tint tests rely on the button finding the image on
        // its own object.
        auto button = image->Object().AddComponent<ScreenButton>();
        // The name is captured by value because the listener outlives the string passed in by the
        // caller.
        button->AddClickListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // One frame per event keeps a press and its release from falling into the same frame.
    void Press(Vector2 p) {
        Input::PointerDown(p);
        Step();
    }
    void Release(Vector2 p) {
        Input::PointerUp(p);
        Step();
    }
    void Move(Vector2 p) {
        Input::PointerMove(p);
        Step();
    }

    Ref<Canvas> canvas;
    Ref<ScreenButton> a, b;
    std::vector<std::string> clicks;
};

struct GestureCase {
    const char* Name;
    std::vector<std::pair<char, Vector2>> Steps;  // 'd' down, 'm' move, 'u' up
    // The names in click order; an empty list means that no button may react.
    std::vector<std::string> Clicks;
};

const GestureCase kGestures[] = {
    {"press and release on one button clicks it", {{'d', kOnA}, {'u', kOnA}}, {"A"}},
    {"release on another button clicks neither", {{'d', kOnA}, {'u', kOnB}}, {}},
    {"press beside the buttons and release on one clicks nothing", {{'d', kOnNothing}, {'u', kOnA}}, {}},
    {"sliding off and back before the release still clicks",
     {{'d', kOnB}, {'m', kOnNothing}, {'m', kOnB}, {'u', kOnB}},
     {"B"}},
    {"release beside the button clicks nothing", {{'d', kOnA}, {'m', kOnNothing}, {'u', kOnNothing}}, {}},
    {"two taps give two clicks", {{'d', kOnA}, {'u', kOnA}, {'d', kOnB}, {'u', kOnB}}, {"A", "B"}},
};

class ButtonGesture : public ScreenButtonTest, public ::testing::WithParamInterface<GestureCase> {};

// Plays one row of the table. The whole list is compared, so an extra click, a missing one or a
// wrong order fails alike.
TEST_P(ButtonGesture, AClickNeedsPressAndReleaseOnTheSameButton) {
    for (auto [kind, p] : GetParam().Steps) {
        if (kind == 'd') Press(p);
        if (kind == 'm') Move(p);
        if (kind == 'u') Release(p);
    }
    EXPECT_EQ(clicks, GetParam().Clicks);
}

// GoogleTest accepts only letters, digits and underscores here, so "two taps give two clicks"
// becomes "two_taps_give_two_clicks". Two rows must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Gestures, ButtonGesture, ::testing::ValuesIn(kGestures), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(ScreenButtonTest, TheClickComesInTheFrameOfTheRelease) {
    Press(kOnA);
    EXPECT_TRUE(clicks.empty());
    // The release is sent without the helper, because the listener has to be swapped before the
    // frame that handles it.
    Input::PointerUp(kOnA);
    // Keeps this value if no click comes, so a missing click fails the comparison too.
    int64_t frame = -1;
    a->SetClickListener([&] { frame = Time::FrameCount(); });
    Step();
    EXPECT_EQ(frame, Time::FrameCount());
}

struct BlockCase {
    const char* Name;
    // Gets button A and puts it, or the scene around it, into the blocked condition.
    std::function<void(ScreenButton&)> Block;
};

const BlockCase kBlocks[] = {
    {"not interactable", [](ScreenButton& button) { button.SetInteractable(false); }},
    {"under a group that is not interactable",
     [](ScreenButton& button) { button.Object().AddComponent<CanvasGroup>()->SetInteractable(false); }},
    {"covered by a dialog",
     [](ScreenButton&) {
         // Order 101 lies above the fixture's canvas at 0, and the stretched window covers kOnA.
         auto dialog = UiTest::MakeCanvas("Dialog", 101);
         UiTest::MakeImage("Window", dialog->Object(), UiTest::Stretched());
     }},
    {"switched off", [](ScreenButton& button) { button.SetEnabled(false); }},
    {"hidden", [](ScreenButton& button) { button.Object().SetActive(false); }},
};

class BlockedButton : public ScreenButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockedButton, TakesNoClick) {
    GetParam().Block(*a);
    // Gives the change a frame of its own before the finger comes down.
    Step();
    Press(kOnA);
    Release(kOnA);
    EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockedButton, ::testing::ValuesIn(kBlocks), [](const auto& info) {
    std::string n = info.param.Name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(ScreenButtonTest, AddedListenersStackAndAnAssignedOneReplacesThem) {
    std::vector<std::string> calls;
    // Drops the fixture's listener, so that only the local ones run.
    a->RemoveAllClickListeners();
    a->AddClickListener([&] { calls.push_back("first"); });
    // The returned number identifies this listener, so it can be removed later while "first"
    // stays.
    int second = a->AddClickListener([&] { calls.push_back("second"); });
    a->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    a->RemoveClickListener(second);
    a->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    calls.clear();
    // Also drops "first", which was still attached; otherwise the tap would record two calls.
    a->SetClickListener([&] { calls.push_back("only"); });
    Press(kOnA);
    Release(kOnA);
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(ScreenButtonTest, StateFollowsThePointerAndTintsTheImage) {
    ButtonColors colors;
    colors.Normal = {1, 1, 1, 1};
    colors.Highlighted = {0.9f, 0.9f, 0.9f, 1};
    colors.Pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.Selected = {0.8f, 0.8f, 1, 1};
    colors.Disabled = {0.4f, 0.4f, 0.4f, 0.5f};
    // With a multiplier of 1 the final tint equals the table colour, which the loop below compares
    // directly.
    colors.ColorMultiplier = 1;
    colors.FadeDuration = 0.1f;
    a->SetColors(colors);
    auto image = a->TargetGraphic();
    ASSERT_TRUE(image);

    struct Expect {
        const char* What;
        std::function<void()> Do;
        ButtonState State;
    };
    // The rows depend on their order, as each starts from the state the one before it left.
    // Sliding off while held gives Selected, and that lasts through the release until a press
    // lands elsewhere.
    const Expect steps[] = {
        {"pointer elsewhere", [&] { Move(kOnNothing); }, ButtonState::Normal},
        {"pointer over it", [&] { Move(kOnA); }, ButtonState::Highlighted},
        {"held down on it", [&] { Press(kOnA); }, ButtonState::Pressed},
        {"held but slid off", [&] { Move(kOnNothing); }, ButtonState::Selected},
        {"released elsewhere", [&] { Release(kOnNothing); }, ButtonState::Selected},
        {"pressed on nothing", [&] { Press(kOnNothing); }, ButtonState::Normal},
        {"made not interactable",
         [&] {
             a->SetInteractable(false);
             Step();
         },
         ButtonState::Disabled},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.What);
        s.Do();
        EXPECT_EQ(a->CurrentState(), s.State);
        // The fade runs in unscaled time, so it ends even while the game is paused.
        Time::SetTimeScale(0);
        // Twice the fade duration of 0.1, so the tint has arrived before it is compared.
        driver.RunFor(0.2);
        Time::SetTimeScale(1);
        EXPECT_EQ(image->TintColor(), colors.Of(s.State));
    }
}

TEST_F(ScreenButtonTest, TheTintFadesOverTheFadeDuration) {
    ButtonColors colors;
    colors.Pressed = {0, 0, 0, 1};
    colors.FadeDuration = 0.5f;
    colors.ColorMultiplier = 2;
    a->SetColors(colors);
    Move(kOnNothing);
    // Lets the fade to Normal finish, so the next one starts from Normal times 2.
    driver.RunFor(1);
    Press(kOnA);
    // The press stepped a single frame of a half-second fade, so red must lie strictly between its
    // start, Normal times 2, and its end, 0.
    Color halfway = a->TargetGraphic()->TintColor();
    EXPECT_GT(halfway.r, 0.0f);
    EXPECT_LT(halfway.r, colors.Normal.r * 2);
    driver.RunFor(0.5);
    // Every channel times the multiplier, alpha too.
    EXPECT_EQ(a->TargetGraphic()->TintColor(), Color(0, 0, 0, 2));
}

}  // namespace
