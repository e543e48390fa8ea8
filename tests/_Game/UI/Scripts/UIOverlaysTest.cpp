// The header, the toast, the tutorial overlay, the confetti, the curtain and safe-area fitting, as they ship.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Time.h"
#include "Engine/UI/ScreenPointer.h"
#include "Engine/UI/ScreenPoints.h"
#include "Engine/UI/ScreenSlider.h"
#include "Engine/UI/ScreenText.h"
#include "Engine/UI/UiTestScene.h"
#include "ScreensTestSupport.h"
#include "_Game/UI/Scripts/SafeAreaFitter.h"
#include "_Game/UI/Scripts/UIConfetti.h"
#include "_Game/UI/Scripts/UIGlobalToast.h"
#include "_Game/UI/Scripts/UIHeader.h"
#include "_Game/UI/Scripts/UIHighlightLayer.h"
#include "_Game/UI/Scripts/UILoading.h"
#include "_Game/UI/Scripts/UITutorial.h"

namespace {

using Game::UIHeader;

// Drives the overlay screens through their public calls and reads the result back from the scene
// objects under each opened root. A test opens a screen by name, steps once, calls the screen's
// singleton through Instance(), then steps a counted number of frames and checks texts, animator
// triggers, alpha or layout. Timed tests fix the frame length first, so a number of steps stands
// for an exact time. The safe-area test instead builds its own canvas, and the highlight test
// compares rectangles with offsets worked out by hand.
class UIOverlaysTest : public ScreensTest {
protected:
    // Looks up a child by its path below root and takes the component from it; a path that leads
    // nowhere gives an empty Ref. The tests use the result unchecked, so each path has to match
    // the opened hierarchy.
    template <class T>
    static Engine::Ref<T> Find(const Engine::Ref<Engine::SceneObject>& root, const std::string& path) {
        Engine::Ref<Engine::SceneObject> o = root->Find(path);
        return o ? o->GetComponent<T>() : Engine::Ref<T>();
    }
};

TEST_F(UIOverlaysTest, TheHeaderShowsTheLevelAndFillsItsGaugeOverAThirdOfASecond) {
    // 1/64 is exact in binary, so adding up frames brings no rounding error and the step counts
    // below can sit close to a time limit.
    driver.SetFrameTime(1.0 / 64.0);
    auto header = Open("UIHeader");
    Step();
    UIHeader::Instance()->Show(7, 3, 0);
    EXPECT_EQ(Find<Engine::ScreenText>(header, "SafeArea/Bar/LevelPill/LevelText")->Text(), "Level 7");
    auto gauge = Find<Engine::ScreenText>(header, "SafeArea/Bar/Gauge/Track/GaugeText");
    auto slider = Find<Engine::ScreenSlider>(header, "SafeArea/Bar/Gauge/Track");
    EXPECT_EQ(gauge->Text(), "0/3");
    EXPECT_EQ(slider->MaxValue(), 3);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(Find<Engine::ScreenText>(header, "SafeArea/Bar/Timer/TimerText")->Text(), "0:00");
    UIHeader::Instance()->SetGauge(2);
    // The text jumps to the new count at once, with no frame in between; only the slider takes
    // time to follow.
    EXPECT_EQ(gauge->Text(), "2/3");
    Step(10);  // 0.156 s: linear, about half way
    // 10 frames of a 0.3 s fill towards 2 give 2 * 0.15625 / 0.3 = 1.04.
    EXPECT_NEAR(slider->Value(), 2 * 10 / 64.0 / 0.3, 0.05);
    // 20 frames make 0.3125 s, just past the 0.3 s fill, so the value must now be exactly 2 and
    // not merely near it.
    Step(10);
    EXPECT_EQ(slider->Value(), 2);
}

TEST_F(UIOverlaysTest, TheLevelLabelNeverStopsALevel) {
    struct Case {
        const char* Text;
        const char* Label;
        bool Warns;
    };
    for (const Case& c : {Case{"Level {0}", "Level 7", false}, Case{"レベル {0}", "レベル 7", false},
                          Case{"{0:D3}", "007", false}, Case{"", "", false},
                          // A slip in the table: shown with the level put in, and a warning.
                          Case{"{Level} {0}", "{Level} 7", true}, Case{"Level {0} }", "Level 7 }", true},
                          Case{"Stage {1}", "Stage {1}", true}}) {
        // Emptied for each case, since the warnings are counted per text and an earlier slip would
        // otherwise be counted again.
        log.Clear();
        EXPECT_EQ(UIHeader::LevelLabel(c.Text, 7), c.Label) << c.Text;
        EXPECT_EQ(log.Lines(Engine::LogLevel::Warning).size(), c.Warns ? 1u : 0u) << c.Text;
    }
}

// Fractions of a second are cut off, not rounded: 59.99 stays 0:59 and 75.5 reads 1:15. Seconds
// are padded to two digits, minutes are not.
TEST_F(UIOverlaysTest, TimesReadAsMinutesAndSeconds) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    for (const Case& c :
         {Case{0, "0:00"}, Case{61, "1:01"}, Case{600, "10:00"}, Case{75.5f, "1:15"}, Case{59.99f, "0:59"}})
        EXPECT_EQ(UIHeader::FormatTime(c.Seconds), c.Text) << c.Seconds;
}

// Opens the toast once per test and keeps its animator and text. The animator's list of triggers,
// in the order they were set, is what shows when the toast appears and hides.
class ToastTest : public UIOverlaysTest {
protected:
    void SetUp() override {
        UIOverlaysTest::SetUp();
        driver.SetFrameTime(1.0 / 64.0);
        toast = Open("UIGlobalToast");
        Step();
        animator = Find<Engine::StateAnimator>(toast, "SafeArea/Toast");
        text = Find<Engine::ScreenText>(toast, "SafeArea/Toast/Text");
    }
    Engine::Ref<Engine::SceneObject> toast;
    Engine::Ref<Engine::StateAnimator> animator;
    Engine::Ref<Engine::ScreenText> text;
};

TEST_F(ToastTest, ASecondToastRestartsTheTimerInRealTimeWhileTheGameStands) {
    Engine::Time::SetTimeScale(0);
    Game::UIGlobalToast::Instance()->Show("first", Game::UIGlobalToast::Position::Footer, 1.5f);
    Step(64);  // 1 s
    Game::UIGlobalToast::Instance()->Show("second", Game::UIGlobalToast::Position::Header, 1.5f);
    EXPECT_EQ(text->Text(), "second");
    Step(95);  // 1.48 s after the second
    // 64 + 95 frames are 2.48 s after the first toast, well past its 1.5 s. No "Idle" yet means
    // the first timer was dropped when the second toast came.
    EXPECT_EQ(animator->TriggersSet(), (std::vector<std::string>{"ShowFooter", "ShowHeader"}));
    // 97 frames after the second toast are 1.516 s, just over its 1.5 s. The game's time scale is
    // still 0, so the timer cannot be running on scaled time.
    Step(2);
    EXPECT_EQ(animator->TriggersSet(), (std::vector<std::string>{"ShowFooter", "ShowHeader", "Idle"}));
    // The time scale is global, so it is put back once the checks are done.
    Engine::Time::SetTimeScale(1);
}

// The value 7 sets no show trigger, yet the text changes and the hide timer runs: 34 frames are
// 0.53 s, past the 0.5 s asked for.
TEST_F(ToastTest, AnUnknownPositionChangesTheTextAndStillHides) {
    Game::UIGlobalToast::Instance()->Show("note", static_cast<Game::UIGlobalToast::Position>(7), 0.5f);
    EXPECT_EQ(text->Text(), "note");
    EXPECT_TRUE(animator->TriggersSet().empty());
    Step(34);
    EXPECT_EQ(animator->TriggersSet(), std::vector<std::string>{"Idle"});
}

TEST_F(ToastTest, TheToastNeverCatchesATap) {
    Game::UIGlobalToast::Instance()->Show("note", Game::UIGlobalToast::Position::Header, 1.5f);
    // 30 frames are 0.47 s of the 1.5 s, so the toast is still up when the point is tested.
    Step(30);
    auto rect = Find<Engine::LayoutRect>(toast, "SafeArea/Toast");
    const auto corners = rect->WorldCorners();
    const Engine::Camera* camera = screenCamera->Camera().Get();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the toast.
    const Engine::Vector2 middle = Engine::ScreenPoints::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
    EXPECT_GT(middle.y, 800) << "the header toast slides in at the top";
    EXPECT_FALSE(Engine::ScreenPointer::IsOverElement(middle));
}

TEST_F(UIOverlaysTest, TheTutorialStartsHiddenAndShowsItsMessageAndFinger) {
    auto root = Open("UITutorial");
    Step();
    auto tutorial = Game::UITutorial::Instance();
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(root->Find("Finger")->ActiveSelf());
    EXPECT_FALSE(root->Find("ItemMessage")->ActiveSelf());
    EXPECT_FALSE(root->Find("HighlightLayer")->ActiveSelf());
    auto message = Find<Engine::StateAnimator>(root, "MidMessage");
    EXPECT_TRUE(message->IsInState("Hide"));
    tutorial->Show();
    tutorial->ShowMidMessage("Tap an item");
    tutorial->ShowFinger();
    Step();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(message->IsInState("Show"));
    EXPECT_EQ(Find<Engine::ScreenText>(root, "MidMessage/Text")->Text(), "Tap an item");
    EXPECT_TRUE(root->Find("Finger")->ActiveSelf());
    EXPECT_TRUE(Find<Engine::StateAnimator>(root, "Finger")->WasTriggerSet("Tap"));
    tutorial->HideMidMessage();
    EXPECT_TRUE(message->IsInState("Hide"));
    EXPECT_TRUE(root->Find("MidMessage")->ActiveSelf()) << "the message is hidden by its animation only";
    tutorial->Hide();
    EXPECT_FALSE(root->ActiveSelf());
    // ActiveSelf reads the finger's own flag and not its parent's, so Hide has to switch the
    // finger off itself; otherwise it would be back with the next Show.
    EXPECT_FALSE(root->Find("Finger")->ActiveSelf());
}

TEST_F(UIOverlaysTest, ConfettiStoppedRightAfterPlayLeavesNothingOnScreen) {
    auto root = Open("UIConfetti");
    Step();
    auto count = [&] {
        int n = 0;
        for (const auto& e : root->GetComponentsInChildren<Engine::ParticleEffect>(true)) n += e->ParticleCount();
        return n;
    };
    Game::UIConfetti::Instance()->Play();
    Step(10);
    // Makes sure there are particles to remove, or the zero after Stop would prove nothing.
    EXPECT_GT(count(), 50);
    Game::UIConfetti::Instance()->Stop();
    EXPECT_EQ(count(), 0);
    // Further frames catch an effect that was cleared but goes on emitting.
    Step(10);
    EXPECT_EQ(count(), 0);
}

TEST_F(UIOverlaysTest, TheCurtainComesUpAtOnceAndFadesOutInHalfASecond) {
    driver.SetFrameTime(1.0 / 64.0);
    auto root = Open("UILoading");
    Step();
    auto loading = Game::UILoading::Instance();
    auto group = Find<Engine::CanvasGroup>(root, "Curtain");
    loading->Show();
    EXPECT_TRUE(loading->IsShow());
    EXPECT_EQ(group->Alpha(), 1);
    loading->Hide();
    // 16 frames are 0.25 s, half of the fade: the curtain still counts as shown while it is partly
    // transparent. The next 17 bring it to 0.516 s, past the end.
    Step(16);
    EXPECT_TRUE(loading->IsShow());
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    Step(17);
    EXPECT_FALSE(loading->IsShow());
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(UIOverlaysTest, TheSafeAreaSetsTheAnchorsOnlyWhenItChanges) {
    Engine::Screen::SetSize(1080, 2400);
    Engine::Screen::SetSafeArea({0, 100, 1080, 2200});
    auto canvas = UiTest::MakeCanvas("Screen");
    auto rect = UiTest::MakeRect("SafeArea", canvas->Object(), UiTest::Stretched());
    Engine::SceneObject::BeginBuild();
    rect->Object().AddComponent<Game::UI::SafeAreaFitter>();
    Engine::SceneObject::EndBuild();
    Step();
    EXPECT_NEAR(rect->AnchorMin().x, 0, 1e-6);
    // The anchors are the safe area as a share of the screen: 100 / 2400 = 0.0417 below and (100 +
    // 2200) / 2400 = 0.9583 above.
    EXPECT_NEAR(rect->AnchorMin().y, 0.0417f, 1e-4);
    EXPECT_NEAR(rect->AnchorMax().x, 1, 1e-6);
    EXPECT_NEAR(rect->AnchorMax().y, 0.9583f, 1e-4);
    // Nothing changed: what someone else set stays.
    rect->SetAnchors({0, 0}, {1, 1});
    Step();
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 0}));
    // The safe area keeps its numbers here; the new orientation alone is enough to have the
    // anchors set again, over the ones put in by hand.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::PortraitUpsideDown);
    Step();
    EXPECT_NEAR(rect->AnchorMin().y, 0.0417f, 1e-4);
    Engine::Screen::SetSafeArea({0, 0, 1080, 2300});
    Step();
    EXPECT_NEAR(rect->AnchorMax().y, 2300.0f / 2400.0f, 1e-5);
}

TEST_F(UIOverlaysTest, TheHighlightHoleSitsAroundItsTarget) {
    Engine::Screen::SetSize(1080, 1920);
    auto root = Open("UITutorial");
    Step();
    auto layer = Game::UIHighlightLayer::Instance();
    // At 1080 x 1920 a canvas unit is a pixel; the target's corners are given where the screen camera sees them.
    root->GetComponent<Engine::ResolutionScaler>()->SetMatch(0);
    // The tutorial root and its highlight layer start inactive, so both are switched on before the
    // layout is brought up to date.
    root->SetActive(true);
    root->Find("HighlightLayer")->SetActive(true);
    Engine::Canvas::UpdateAllLayouts();
    const Engine::Camera& camera = *screenCamera->Camera();
    const Engine::Vector3 lowerLeft = camera.UnprojectFromScreen({540 - 100, 960 - 50, 15});
    const Engine::Vector3 upperRight = camera.UnprojectFromScreen({540 + 100, 960 + 50, 15});
    auto center = Find<Engine::LayoutRect>(root, "HighlightLayer/Center");
    auto left = Find<Engine::LayoutRect>(root, "HighlightLayer/Left");
    auto right = Find<Engine::LayoutRect>(root, "HighlightLayer/Right");
    auto top = Find<Engine::LayoutRect>(root, "HighlightLayer/Top");
    auto bottom = Find<Engine::LayoutRect>(root, "HighlightLayer/Bottom");
    // The target spans 440 to 640 across and 910 to 1010 up. The padding of 10 widens that to 430
    // to 650 and 900 to 1020, which leaves 1080 - 650 = 430 on the right.
    layer->AdjustBlackLayer(lowerLeft, upperRight, {10, 10});
    // L = 430, B = 900, R = 430, T = 1020.
    EXPECT_NEAR(center->OffsetMin().x, 430, 0.01);
    EXPECT_NEAR(center->OffsetMin().y, 900, 0.01);
    // Upper offsets count back from the parent's top right corner, so an inset is negative: the
    // hole's top at 1020 of 1920 reads -900.
    EXPECT_NEAR(center->OffsetMax().x, -430, 0.01);
    EXPECT_NEAR(center->OffsetMax().y, -(1920 - 1020), 0.01);
    EXPECT_NEAR(left->Size().x, 430, 0.01);
    EXPECT_NEAR(right->Size().x, 430, 0.01);
    EXPECT_NEAR(top->OffsetMin().y, 1020, 0.01);
    EXPECT_NEAR(top->OffsetMax().y, 0, 0.01);
    EXPECT_NEAR(bottom->OffsetMax().y, -(1920 - 900), 0.01);
    layer->StopHighlight();
    EXPECT_FALSE(root->Find("HighlightLayer")->ActiveSelf());
}

}  // namespace
