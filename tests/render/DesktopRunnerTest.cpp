/*
 * Runs the desktop loop for three frames in a hidden window on a hand-built picture, then checks
 * what the run leaves behind. The callbacks count their calls and note the renderer while the run
 * lasts; the assertions after it read those notes and the two picture files, one from the run's
 * own screenshot option and one from a capture requested mid-run.
 */
#include "Engine/Platform/DesktopRunner.h"

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Screen.h"
#include "GLTestContext.h"
#include "Support/TestFrames.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;

namespace {

class DesktopRunnerTest : public GameTest {
protected:
    // A frame of one screen pass: a green sky and a red square in the bottom-left corner.
    static void Scene(RenderFrame& frame) { TestFrames::GreenSkyRedSquare(frame); }
};

TEST_F(DesktopRunnerTest, TheWindowRunsFramesAndWritesTheScreenshot) {
    REQUIRE_GL();
    int started = 0, built = 0;
    std::string rendererSeen;
    DesktopRunOptions options;
    options.bHiddenWindow = true;
    options.Frames = 3;
    options.ScreenshotPath = (dataDir / "shots" / "last.png").string();
    // The backend's name is copied here because the test expects no active renderer once the run
    // has returned.
    options.Start = [&] {
        ++started;
        rendererSeen = Renderer::Active() ? Renderer::Active()->BackendName() : "";
    };
    options.BuildFrame = [&](RenderFrame& frame) {
        // Counts from 1, so the capture below belongs to the second of the three frames.
        ++built;
        // A capture asked for during the frame is written once the frame is drawn.
        if (built == 2) ScreenCapture::Request((dataDir / "7.jpg").string());
        Scene(frame);
    };
    SdlPlatform platform;
    ASSERT_EQ(DesktopRunner::Run(platform, options), 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(rendererSeen, "opengl");
    EXPECT_EQ(Renderer::Active(), nullptr);
    EXPECT_EQ(platform.OpenWindow(), nullptr);  // the run closes its window

    auto shot = ImageFile::Load(options.ScreenshotPath);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width(), Screen::Width());
    EXPECT_EQ(shot->Height(), Screen::Height());
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    // Coordinates count from the bottom left: (50, 50) falls in the red square, (300, 600) in the
    // sky. PNG is lossless, so no tolerance is given.
    EXPECT_TRUE(PixelNear(*shot, 50, 50, {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(*shot, 300, 600, {0, 255, 0, 255}, 0));

    auto jpeg = ImageFile::Load((dataDir / "7.jpg").string());
    ASSERT_TRUE(jpeg.has_value());
    // JPEG is lossy, so the green may be off by a little.
    EXPECT_TRUE(PixelNear(*jpeg, 300, 600, {0, 255, 0, 255}, 8));
}

}  // namespace
