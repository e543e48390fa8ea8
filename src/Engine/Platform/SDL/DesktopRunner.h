#pragma once

#include <functional>
#include <string>

#include "Engine/Render/RenderFrame.h"

namespace Engine {

struct DesktopRunOptions {
    bool bHeadless = false;      // no window: the null renderer and a fixed frame time
    bool bHiddenWindow = false;  // a real window and GL, never shown (tests, tools)
    int Frames = 0;              // stop after this many frames; 0: until the window closes or the app quits
    int Fps = 0;                 // above 0: the frame rate to keep (headless: the fixed frame time is 1 / Fps)
    std::string ScreenshotPath;  // written after the last frame
    bool bDebugConsole = false;  // the debug console open from the first frame (windowed only; F1 toggles it)
    // Called before each frame's events are read, with the frame's number from 0 (tests drive input here).
    std::function<void(int)> BeforeFrame;
    // Called once the window and renderer exist, before the first frame (load the first scene here).
    std::function<void()> Start;
    // Fills each frame's camera passes; the loaded scenes' cameras, canvases and particles when not set.
    std::function<void(RenderFrame&)> BuildFrame;
};

// Runs the game on the desktop: opens the portrait window with its OpenGL renderer (or, headless, the null
// renderer), then runs frames, paced to the target frame rate, until asked to stop.
class DesktopRunner {
public:
    // The process exit code: 0, or 1 after one clear error line on standard error (no display, no OpenGL, a
    // screenshot that could not be written).
    static int Run(const DesktopRunOptions& options);

    // The whole desktop game from its command line (see DesktopArguments): applies the data folder and the
    // language, then runs from `--scene` or `firstScene`. Exit code 2 for a command line it cannot read.
    static int Main(int argc, const char* const* argv, const std::string& firstScene);
};

}  // namespace Engine
