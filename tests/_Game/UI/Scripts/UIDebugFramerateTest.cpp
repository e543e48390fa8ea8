// The frame-rate corner: its half-second windows of real time, its text, that only development builds keep it, and
// that the scene "Game" carries it over the board without taking the player's taps.

#include <gtest/gtest.h>

#include <optional>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Layers.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenPointer.h"
#include "Engine/UI/ScreenText.h"
#include "ScreensTestSupport.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/UI/Scripts/UIDebugFramerate.h"

namespace {

using Game::UIDebugFramerate;

class UIDebugFramerateTest : public ScreensTest {
protected:
    void TearDown() override {
        Engine::Application::SetDevelopmentBuildForTests(std::nullopt);
        ScreensTest::TearDown();
    }
    std::string Shown() const {
        return root->Find("SafeArea/Panel/FpsText")->GetComponent<Engine::ScreenText>()->Text();
    }
    Engine::Ref<Engine::SceneObject> root;
};

TEST_F(UIDebugFramerateTest, TheTextHasTwoWholeDigitsAndOneDecimal) {
    struct Case {
        float Fps;
        const char* Text;
    } cases[] = {{60.0f, "FPS: 60.0"}, {3 / 0.52f, "FPS: 05.8"}, {0.0f, "FPS: 00.0"}, {143.26f, "FPS: 143.3"}};
    for (const Case& c : cases) EXPECT_EQ(UIDebugFramerate::FormatFps(c.Fps), c.Text) << c.Fps;
}

// Frames are counted until half a second of real time has gone, whatever the game's own clock does.
TEST_F(UIDebugFramerateTest, EachWindowShowsTheAverageOfItsFrames) {
    Engine::Application::SetDevelopmentBuildForTests(true);
    root = Open("UIDebugFramerate");
    double now = 0;
    UIDebugFramerate::Instance()->SetClock([&] { return now; });
    const std::string before = Shown();
    for (int frame = 1; frame <= 30; ++frame) {
        now = frame * (0.5 / 30);
        Step();
        if (frame < 30) {
            EXPECT_EQ(Shown(), before) << frame;
        }
    }
    EXPECT_EQ(Shown(), "FPS: 60.0");
    // A slow stretch: three frames over 0.52 s.
    now += 0.2;
    Step();
    now += 0.2;
    Step();
    EXPECT_EQ(Shown(), "FPS: 60.0");
    now += 0.12;
    Step();
    EXPECT_EQ(Shown(), "FPS: 05.8");
}

TEST_F(UIDebugFramerateTest, OnlyDevelopmentBuildsKeepTheCornerAndItsButton) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        Engine::Application::SetDevelopmentBuildForTests(development);
        root = Open("UIDebugFramerate");
        EXPECT_EQ(root->ActiveSelf(), development);
        int resolved = 0;
        UIDebugFramerate::Instance()->OnResolve = [&] { ++resolved; };
        auto button = root->Find("SafeArea/Panel/ResolveButton")->GetComponent<Game::UIAppButton>();
        button->OnClickWithInterval.Invoke();
        EXPECT_EQ(resolved, development ? 1 : 0);
        UIDebugFramerate::Instance()->SetMemo("tap lag");
        EXPECT_EQ(root->Find("SafeArea/Panel/MemoText")->GetComponent<Engine::ScreenText>()->Text(), "tap lag");
        root->DestroyImmediate();
    }
}

// In the scene "Game" the corner shows the frame rate over the board in development builds, on the screens' layer,
// lets taps through to whatever lies under it, and is gone from every other build.
TEST_F(UIDebugFramerateTest, TheSceneGameCarriesTheCornerInDevelopmentBuildsOnly) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development ? "development" : "release");
        Engine::Application::SetDevelopmentBuildForTests(development);
        Engine::SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Engine::Ref<UIDebugFramerate> corner = UIDebugFramerate::Instance();
        ASSERT_TRUE(corner);
        double now = 0;
        corner->SetClock([&] { return now; });
        for (int frame = 1; frame <= 30; ++frame) {
            now = frame * (0.5 / 30);
            Step();
        }
        EXPECT_EQ(corner->Object().ActiveInHierarchy(), development);
        EXPECT_EQ(corner->Object().Layer(), Engine::Layers::UI);
        const auto text = corner->Object().Find("SafeArea/Panel/FpsText")->GetComponent<Engine::ScreenText>();
        EXPECT_EQ(text->Text(), development ? "FPS: 60.0" : "FPS: 00.0");
        if (!development) continue;
        // The middle of the panel, where the screen camera shows it: a press there is nobody's in the corner.
        const auto panel = corner->Object().Find("SafeArea/Panel")->GetComponent<Engine::LayoutRect>();
        const auto corners = panel->WorldCorners();
        const auto camera = Engine::Canvas::Of(panel->Object())->EventCamera();
        ASSERT_TRUE(camera);
        const Engine::Vector3 p = camera->ProjectToScreen((corners[0] + corners[2]) * 0.5f);
        EXPECT_GT(p.x, 0);
        EXPECT_GT(p.y, 0);
        const Engine::Ref<Engine::SceneObject> top = Engine::ScreenPointer::TopmostAt({p.x, p.y});
        EXPECT_FALSE(top && top->IsChildOf(&corner->Object())) << top->Name() << " takes the tap";
    }
}

}  // namespace
