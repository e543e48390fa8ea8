#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Platform/Platform.h"
#include "Engine/Render/RenderFrame.h"

namespace Engine {

struct DesktopRunOptions {
    bool bHiddenWindow = false;  // a real window and renderer, never shown (tests, tools)
    int Frames = 0;              // stop after this many frames; 0: until the window closes or the app quits
    int Fps = 0;                 // above 0: the frame rate to keep (headless: the fixed frame time is 1 / Fps)
    std::string ScreenshotPath;  // written after the last frame
    // Called once the window and renderer exist, before the first frame (load the first scene here).
    std::function<void()> Start;
    // Fills each frame's camera passes; the loaded scenes' cameras, canvases and particles when not set.
    std::function<void(RenderFrame&)> BuildFrame;
};

// Runs the game on a platform: opens its portrait window and renderer (headless: none and the null renderer),
// then runs frames until asked to stop. Windowed frames take their real time and keep to the target frame rate
// by sleeping until the next one is due; headless frames step a fixed time, one after the other.
class DesktopRunner {
public:
    // The windowed platform of the build; nullptr (or no factory) in a build without a window.
    using PlatformFactory = std::function<std::unique_ptr<Platform>()>;

    // The process exit code: 0, or 1 after one clear error line on standard error (no display, no OpenGL, a
    // screenshot that could not be written). Closes the platform when done, also when an error stops the run
    // (the error is then passed on).
    static int Run(Platform& platform, const DesktopRunOptions& options);

    // The whole desktop game from its command line (see DesktopArguments): applies the data folder and the
    // language, then runs from `--scene` or `firstScene`, on `windowed` or, with --headless, on the headless
    // platform (the windowed one is then never made). Exit code 2 for a command line it cannot read; 1 for a run
    // that failed, or that an error nothing caught stopped (said on standard error).
    static int Main(int argc, const char* const* argv, const std::string& firstScene, const PlatformFactory& windowed);
};

}  // namespace Engine
