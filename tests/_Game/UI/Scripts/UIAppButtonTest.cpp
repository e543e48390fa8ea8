#include "_Game/UI/Scripts/UIAppButton.h"

#include <gtest/gtest.h>

#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Engine/UI/ScreenText.h"
#include "Engine/UI/UiTestScene.h"
#include "_Game/Support/GameTest.h"
#include "_Game/UI/Scripts/UIToggle.h"

namespace {

using Services::Haptics::HapticPreset;

// A button of a plate, a label and an icon on an overlay canvas, counting what gets through its interval.
class UIAppButtonTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // 1/64 s frames sum exactly, so 0.1875 s and 0.203 s fall on either side of the 0.2 s interval.
        driver.SetFrameTime(1.0 / 64.0);
        Engine::Screen::SetSize(540, 960);
        auto canvas = UiTest::MakeCanvas("Screen");
        auto rect =
            UiTest::MakeRect("Button", canvas->Object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}});
        plate = rect->Object().AddComponent<Engine::ScreenImage>();
        label =
            UiTest::MakeRect("Label", rect->Object(), UiTest::Stretched())->Object().AddComponent<Engine::ScreenText>();
        icon = UiTest::MakeImage("Icon", rect->Object());
        icon->SetPointerTarget(false);
        // Last, as in a prefab: the button takes the graphics that are there when it first shows its state.
        button = rect->Object().AddComponent<Game::UIAppButton>();
        button->OnClickWithInterval.Add([this] { ++clicks; });
        Step();
    }

    std::vector<HapticPreset> Haptics() const { return haptics->Presets(); }

    Engine::Ref<Engine::ScreenImage> plate, icon;
    Engine::Ref<Engine::ScreenText> label;
    Engine::Ref<Game::UIAppButton> button;
    int clicks = 0;
};

TEST_F(UIAppButtonTest, OneClickPerIntervalOfGameTime) {
    struct Case {
        int FramesApart;
        int Clicks;
    };
    // 0 frames, 0.1 s, just under and just over 0.2 s.
    for (const Case& c : {Case{0, 1}, Case{7, 1}, Case{12, 1}, Case{13, 2}}) {
        Step(20);
        clicks = 0;
        button->Click();
        Step(c.FramesApart);
        button->Click();
        EXPECT_EQ(clicks, c.Clicks) << c.FramesApart << " frames apart";
    }
}

TEST_F(UIAppButtonTest, AStoppedGameLetsOnlyTheFirstClickThrough) {
    Engine::Time::SetTimeScale(0);
    button->Click();
    Step(60);
    button->Click();
    Step(60);
    button->Click();
    EXPECT_EQ(clicks, 1);
    Engine::Time::SetTimeScale(1);
}

TEST_F(UIAppButtonTest, EachAcceptedClickPlaysTheSelectionHapticUnlessSwitchedOff) {
    button->Click();
    button->Click();  // inside the interval: no haptic either
    Step(2);
    EXPECT_EQ(Haptics(), std::vector<HapticPreset>{HapticPreset::Selection});
    haptics->Clear();
    button->SetHapticEnabled(false);
    Step(20);
    button->Click();
    Step(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Haptics().empty());
}

TEST_F(UIAppButtonTest, APressTintsEveryGraphicOfTheButton) {
    Engine::Input::PointerDown({270, 480});
    Step();
    ASSERT_EQ(button->CurrentState(), Engine::ButtonState::Pressed);
    const Engine::Color pressed = button->Colors().Pressed;
    EXPECT_EQ(plate->TintTarget(), pressed);
    EXPECT_EQ(label->TintTarget(), pressed);
    EXPECT_EQ(icon->TintTarget(), pressed);
    Engine::Input::PointerUp({270, 480});
    Step();
    EXPECT_EQ(clicks, 1);
    // Released, the finger (the mouse on the desktop) still hovers over it.
    EXPECT_EQ(label->TintTarget(), button->Colors().Highlighted);
}

TEST_F(UIAppButtonTest, ATransitionItCannotShowIsReportedAndNotTinted) {
    button->SetTransition(Engine::ButtonTransition::SpriteSwap);
    log.Clear();
    Engine::Input::PointerDown({270, 480});
    Step();
    EXPECT_TRUE(log.Contains("Not implemented transition: SpriteSwap"));
    EXPECT_EQ(label->TintTarget(), Engine::Color::White());
}

TEST_F(UIAppButtonTest, AToggleFlipsOnATapAndTellsEverySet) {
    auto on = Engine::SceneObject::Create("On", &button->Object());
    auto off = Engine::SceneObject::Create("Off", &button->Object());
    Engine::SceneObject::BeginBuild();
    auto toggle = button->Object().AddComponent<Game::UIToggle>();
    Engine::SceneObject::EndBuild();
    // The toggle takes the button's handlers over.
    EXPECT_EQ(button->OnClickWithInterval.Count(), 1u);
    std::vector<bool> told;
    toggle->OnChanged = [&](bool v) { told.push_back(v); };
    EXPECT_TRUE(toggle->IsOn());
    toggle->Set(true);
    EXPECT_EQ(told, std::vector<bool>{true}) << "told again although it was on already";
    button->Click();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    (void)on;
    (void)off;
}

}  // namespace
