#pragma once

// The seam between the engine and the machine it runs on. A platform gives the runner four things: a window (or
// none) with the renderer that draws into it, the window's events (fed to Input and Screen), the clock frames are
// timed by, and a way to show each drawn frame. Everything above the seam (DesktopRunner, FramePacer,
// DesktopArguments) is the same for every platform.
//
// Platforms:
//  - HeadlessPlatform (here): no window, the null renderer, frames that each step a fixed time at once. Needs
//    nothing beyond the engine: a headless build or run never touches SDL or OpenGL.
//  - SdlPlatform (Platform/SDL): the portrait SDL2 window, its OpenGL 3.3 renderer, the mouse as the finger and
//    Escape as the back key, the machine's monotonic clock. The only place, with Render/GL, that sees SDL or GL.
// A new platform implements the calls below; the runner opens it, then per frame: PollEvents, the frame, Present,
// and (real-time platforms) a sleep on FrameClock until the next frame is due; Close at the end.

#include <string>

#include "Engine/Platform/Clock.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

struct WindowOptions {
    std::string Title;
    int Width = 540;  // portrait, like the phone
    int Height = 960;
    bool bResizable = true;
    bool bHidden = false;  // tests and tools draw without showing anything
};

class Platform {
public:
    virtual ~Platform() = default;

    // "headless", "sdl".
    virtual const char* Name() const = 0;
    // Opens the window and its renderer; false, with a one-line reason in `error`, when it cannot (no display,
    // no suitable OpenGL).
    virtual bool Open(const WindowOptions& options, std::string& error) = 0;
    // Closes what Open made; the renderer goes with it. Safe to call twice.
    virtual void Close() = 0;
    // The renderer frames are drawn with; only between Open and Close.
    virtual Renderer& FrameRenderer() = 0;
    // One line for the log on what was opened ("Window 540x960, OpenGL ..."); empty when there is nothing to say.
    virtual std::string Describe() const = 0;

    // Hands the events that came in since the last call to the engine; false once the player asked to close.
    virtual bool PollEvents() = 0;
    // Shows the frame just drawn; with `waitForVerticalBlank` in step with the display (where it can).
    virtual void Present(bool waitForVerticalBlank) = 0;

    // True when frames take real time (a window paced by FrameClock); false when each frame steps a fixed time at
    // once and nothing is waited for (headless).
    virtual bool IsRealTime() const = 0;
    virtual Clock& FrameClock() = 0;
};

}  // namespace Engine
