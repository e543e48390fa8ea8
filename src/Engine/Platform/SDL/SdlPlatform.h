#pragma once

#include <memory>

#include "Engine/Platform/Platform.h"
#include "Engine/Platform/SteadyClock.h"

namespace Engine {

class Window;
class GLRenderer;

// The desktop platform: the portrait SDL2 window with its OpenGL 3.3 core renderer, the window's mouse and
// keyboard as the phone's finger and keys, and the machine's monotonic clock. SDL's video system is started when
// the window opens and stopped when it closes; nothing of SDL runs before Open.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    const char* Name() const override { return "sdl"; }
    bool Open(const WindowOptions& options, std::string& error) override;
    void Close() override;
    Renderer& FrameRenderer() override;
    std::string Describe() const override;
    bool PollEvents() override;
    void Present(bool waitForVerticalBlank) override;
    bool IsRealTime() const override { return true; }
    Clock& FrameClock() override { return _clock; }

    // The window and the OpenGL renderer, while open (tools and tests); nullptr otherwise.
    Window* OpenWindow() const { return _window.get(); }
    GLRenderer* OpenRenderer() const { return _renderer.get(); }

private:
    std::unique_ptr<Window> _window;
    std::unique_ptr<GLRenderer> _renderer;
    SteadyClock _clock;
};

}  // namespace Engine
