/*
 * Drives DesktopRunner::Run on a headless platform and on a fake window whose time comes from
 * FakeClock, so frame pacing is checked exactly and without waiting. The options supply the hooks:
 * Start runs once the platform is open, and BuildFrame runs for each frame. The tests cover what
 * ends a run (a frame count, the app quitting, the window closing), what it leaves behind (a
 * screenshot, stored settings) and the exit code. The frame rate and vertical sync settings are
 * global, so they are set before Run is called.
 */
#include "Engine/Platform/DesktopRunner.h"

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Screen.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "FakeClock.h"
#include "Support/EngineTest.h"
#include "Support/TestFrames.h"

using namespace Engine;

namespace {

// A window stand-in: frames take real time on a fake clock (each frame's work spends WorkPerFrame of it), and the
// player closes the window after CloseAfter frames (never when below 0).
class FakeWindowPlatform : public Platform {
public:
    const char* Name() const override { return "fake window"; }
    bool Open(const WindowOptions& options, std::string& error) override {
        // A refused open returns before the renderer is made, so FrameRenderer must not be called
        // after it.
        if (!OpenError.empty()) {
            error = OpenError;
            return false;
        }
        Opened = options;
        _renderer = std::make_unique<NullRenderer>();
        return true;
    }
    void Close() override {
        // FrameRenderer dereferences this pointer, so it is valid only between a successful Open
        // and Close. The count lets tests require exactly one Close.
        _renderer.reset();
        ++Closes;
    }
    Renderer& FrameRenderer() override { return *_renderer; }
    std::string Describe() const override { return "Fake window"; }
    // With CloseAfter at 2 the first two polls see 0 and 1 and return true, and the third sees 2
    // and returns false. Below 0 the test stops at its first half and Polls is not counted.
    bool PollEvents() override { return CloseAfter < 0 || Polls++ < CloseAfter; }
    void Present(bool waitForVerticalBlank) override {
        Presents.push_back(waitForVerticalBlank);
        // Spending the work here moves the clock in every frame, so an unpaced run still has a
        // frame length to measure.
        Clock.Spend(WorkPerFrame);
    }
    bool IsRealTime() const override { return true; }
    Engine::Clock& FrameClock() override { return Clock; }

    FakeClock Clock;
    // Shorter than the frame lengths tested below (1/30 and 1/20 of a second), so a paced frame
    // has time left to sleep.
    double WorkPerFrame = 0.004;
    int CloseAfter = -1;
    int Polls = 0;
    int Closes = 0;
    std::string OpenError;
    WindowOptions Opened;
    std::vector<bool> Presents;

private:
    std::unique_ptr<NullRenderer> _renderer;
};

class DesktopRunnerTest : public EngineTest {
protected:
    // A frame of one screen pass: a green sky and a red square in the bottom-left corner.
    static void Scene(RenderFrame& frame) { TestFrames::GreenSkyRedSquare(frame); }

    HeadlessPlatform headless;
};

TEST_F(DesktopRunnerTest, HeadlessRunsTheAskedFramesWithoutAWindow) {
    int built = 0;
    DesktopRunOptions options;
    options.Frames = 4;
    options.Fps = 30;
    options.ScreenshotPath = (dataDir / "headless.png").string();
    options.BuildFrame = [&](RenderFrame& frame) {
        ++built;
        // The renderer must already be the active one while the frame is being built, not only
        // when it is drawn.
        EXPECT_EQ(std::string(Renderer::Active()->BackendName()), "null");
        Scene(frame);
    };
    ASSERT_EQ(DesktopRunner::Run(headless, options), 0);
    EXPECT_EQ(built, 4);
    auto shot = ImageFile::Load(options.ScreenshotPath);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width(), Screen::Width());
    EXPECT_EQ(shot->Height(), Screen::Height());
}

TEST_F(DesktopRunnerTest, HeadlessStopsWhenTheAppQuits) {
    int built = 0;
    DesktopRunOptions options;
    options.BuildFrame = [&](RenderFrame&) {
        // No frame count is set, so only Quit can end this run. It is called while the fifth frame
        // is built, and no sixth is started.
        if (++built == 5) Application::Quit();
    };
    EXPECT_EQ(DesktopRunner::Run(headless, options), 0);
    EXPECT_EQ(built, 5);
}

TEST_F(DesktopRunnerTest, SettingsChangedDuringPlayAreWrittenWhenTheGameEnds) {
    DesktopRunOptions options;
    options.Frames = 2;
    // Nothing in this test saves the settings, so the value can outlive the Reset below only if
    // the runner writes it out.
    options.Start = [] { StoredSettings::SetInt("play_time", 42); };
    EXPECT_EQ(DesktopRunner::Run(headless, options), 0);
    StoredSettings::Reset();  // as a new run of the game would find it
    EXPECT_EQ(StoredSettings::GetInt("play_time", 0), 42);
}

TEST_F(DesktopRunnerTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A directory already holds the screenshot's name, so the file cannot be written there,
    // whatever the user's permissions.
    std::filesystem::create_directories(dataDir / "taken.png");
    DesktopRunOptions options;
    options.Frames = 1;
    options.ScreenshotPath = (dataDir / "taken.png").string();
    options.BuildFrame = Scene;
    EXPECT_EQ(DesktopRunner::Run(headless, options), 1);
    EXPECT_FALSE(log.Lines(LogLevel::Error).empty());
}

TEST_F(DesktopRunnerTest, AWindowKeepsToTheFrameRateBySleepingAndRunsFramesInRealTime) {
    struct Case {
        int TargetFrameRate, Fps, VSync;
        double Budget;  // the frame length kept; 0: frames run as fast as they can
    };
    // The rows set the game's own target against the Fps option: 30 alone gives 1/30 of a second,
    // 30 with Fps 20 gives 1/20, and -1 with no Fps gives no pacing.
    const Case cases[] = {
        {30, 0, 1, 1.0 / 30},   // the game's own target
        {30, 20, 0, 1.0 / 20},  // --fps wins
        {-1, 0, 1, 0},          // as fast as the platform likes
    };
    for (const auto& c : cases) {
        // Both settings outlast a run, so each row sets them again instead of inheriting the row
        // before.
        Application::SetTargetFrameRate(c.TargetFrameRate);
        Application::SetVSyncCount(c.VSync);
        FakeWindowPlatform window;
        // Taken before the run because the sleeps are checked as absolute times. Opening the fake
        // window spends no time, so the schedule starts at this reading.
        const double start = window.Clock.Now();
        std::vector<float> deltas;
        DesktopRunOptions options;
        options.Frames = 3;
        options.Fps = c.Fps;
        options.BuildFrame = [&](RenderFrame&) { deltas.push_back(Time::UnscaledDeltaTime()); };
        ASSERT_EQ(DesktopRunner::Run(window, options), 0);
        EXPECT_EQ(window.Opened.Width, 540);
        EXPECT_EQ(window.Opened.Height, 960);
        // Each Present is told to wait when the vertical sync count is above 0, whether or not the
        // runner also paces the frames.
        EXPECT_EQ(window.Presents, std::vector<bool>(3, c.VSync > 0));
        EXPECT_EQ(window.Closes, 1);
        // A paced frame lasts its full budget, sleep included. An unpaced one lasts just the 0.004
        // seconds spent in Present.
        const double frame = c.Budget > 0 ? c.Budget : window.WorkPerFrame;
        // Each paced frame sleeps once, the last one too, so three frames give three sleeps.
        ASSERT_EQ(window.Clock.Sleeps.size(), c.Budget > 0 ? 3u : 0u);
        // Due times are counted from the start: at 30 frames a second they are start + 1/30, 2/30
        // and 3/30. Counting from each wake-up instead would let small delays add up.
        for (size_t i = 0; i < window.Clock.Sleeps.size(); ++i)
            EXPECT_NEAR(window.Clock.Sleeps[i], start + static_cast<double>(i + 1) * c.Budget, 1e-9);
        // The first frame runs with a sixtieth of a second; each later one with the time the one before took.
        ASSERT_EQ(deltas.size(), 3u);
        EXPECT_FLOAT_EQ(deltas[0], 1.0f / 60);
        EXPECT_FLOAT_EQ(deltas[1], static_cast<float>(frame));
        EXPECT_FLOAT_EQ(deltas[2], static_cast<float>(frame));
    }
}

TEST_F(DesktopRunnerTest, ClosingTheWindowEndsTheRun) {
    FakeWindowPlatform window;
    window.CloseAfter = 2;
    int built = 0;
    DesktopRunOptions options;
    options.BuildFrame = [&](RenderFrame&) { ++built; };
    EXPECT_EQ(DesktopRunner::Run(window, options), 0);
    // The window is polled before a frame is built, so the third poll ends the run with two frames
    // built.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(window.Closes, 1);
}

TEST_F(DesktopRunnerTest, AWindowThatCannotOpenFailsTheRunWithItsReason) {
    FakeWindowPlatform window;
    window.OpenError = "no display to open a window on";
    bool started = false;
    DesktopRunOptions options;
    options.Start = [&] { started = true; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(DesktopRunner::Run(window, options), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "no display to open a window on; run with --headless to play without a window"),
              std::string::npos);
    // Start has to wait for a successful Open, so a game without its window never begins.
    EXPECT_FALSE(started);
}

}  // namespace
