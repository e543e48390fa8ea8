#pragma once

#include <memory>
#include <string>

#include "Engine/Platform/Platform.h"

struct SDL_Window;

namespace Engine {

// The desktop window and its OpenGL 3.3 core context: the phone's screen. Its events feed the engine's input
// (the mouse is the finger, Escape the back key) and its size the engine's screen.
class Window {
public:
    // The window, or nullptr with a one-line reason in `error` (no display, no suitable OpenGL).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events; false once the player asked to close the window.
    bool PollEvents();
    // Makes this window's OpenGL context the current one (after another window was used).
    void MakeCurrent();
    // Shows the frame drawn to framebuffer 0.
    void Swap();
    // 0: off, 1: wait for each vertical blank (ignored where the display cannot).
    void SetSwapInterval(int interval);
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }
    bool CloseRequested() const { return _bCloseRequested; }

private:
    Window() = default;
    void UpdateSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _drawableWidth = 0, _drawableHeight = 0;
    float _pixelScaleX = 1, _pixelScaleY = 1;  // drawable pixels per window point
    int _swapInterval = -2;
    bool _bCloseRequested = false;
    bool _bOwnsVideo = false;
};

}  // namespace Engine
