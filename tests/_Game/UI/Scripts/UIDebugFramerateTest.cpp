// The frame-rate corner: its half-second windows of real time, its text, and that only development builds keep it.

#include <gtest/gtest.h>

#include <optional>

#include "Engine/Application.h"
#include "Engine/UI/ScreenText.h"
#include "ScreensTestSupport.h"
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

}  // namespace
