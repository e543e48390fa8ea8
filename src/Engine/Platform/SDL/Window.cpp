/*
 * Owns an SDL window with its OpenGL context and turns SDL's event queue into calls on Input and
 * Screen. Open acquires video, window and context in that order, storing each in the object at
 * once so that the destructor can undo a partial start. UpdateSize keeps the drawable size and the
 * points-to-pixels scale that PollEvents uses to convert mouse positions, so it runs at opening
 * and again on each size event.
 */
#include "Engine/Platform/SDL/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "Engine/Input.h"
#include "Engine/Screen.h"

namespace Engine {

namespace {

KeyCode ToKey(SDL_Keycode key) {
    // Works by offset, so it relies on KeyCode keeping its letters, digits and F keys in
    // consecutive runs, as SDL does. SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the back button where SDL reports one
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            // None marks a key the engine does not use; PollEvents drops it.
            return KeyCode::None;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    // Video that was already running leaves _bOwnsVideo false, so this window's destructor will
    // not stop it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = fmt::format("no display to open a window on ({0})", SDL_GetError());
            return nullptr;
        }
        w->_bOwnsVideo = true;
    }
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame is drawn off-screen and copied over

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.bResizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.bHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                  options.Height, flags);
    if (!w->_window) {
        error = fmt::format("could not open a window ({0})", SDL_GetError());
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = fmt::format("could not make an OpenGL 3.3 context ({0})", SDL_GetError());
        return nullptr;
    }
    // Creating the context also made it current, which this query needs. epoxy encodes the version
    // as major * 10 + minor: 3.3 is 33, and 21 would be reported as 2.1.
    if (epoxy_gl_version() < 33) {
        error = fmt::format("OpenGL 3.3 is needed, the display offers {0}.{1}", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10);
        return nullptr;
    }
    // Gives Screen its size before the caller sees the window, without waiting for a first size
    // event.
    w->UpdateSize();
    return w;
}

// Releases in reverse order of creation. Each step is guarded because Open also destroys
// half-built windows when it fails.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (_bOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    // On a high-DPI display this differs from the size in points: 400x800 points may have 800x1600
    // drawable pixels, which makes both scales 2.
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    // Without a usable drawable size, points count as pixels and the scales come out as 1.
    if (_drawableWidth <= 0 || _drawableHeight <= 0) {
        _drawableWidth = pointsW;
        _drawableHeight = pointsH;
    }
    // A window of zero points keeps a scale of 1 instead of dividing by zero.
    _pixelScaleX = pointsW > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(pointsW) : 1.0f;
    _pixelScaleY = pointsH > 0 ? static_cast<float>(_drawableHeight) / static_cast<float>(pointsH) : 1.0f;
    Screen::SetSize(_drawableWidth, _drawableHeight);
}

bool Window::PollEvents() {
    // Screen pixels run from the bottom left; SDL's mouse from the top left in window points.
    auto toScreen = [this](int x, int y) {
        // The - 1 puts the top row at the highest pixel index. With a drawable height of 1600 and
        // a scale of 2, y = 0 maps to 1599 and y = 799 to 1.
        return Vector2{static_cast<float>(x) * _pixelScaleX,
                       static_cast<float>(_drawableHeight) - 1.0f - static_cast<float>(y) * _pixelScaleY};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _bCloseRequested = true;
                break;
            case SDL_WINDOWEVENT:
                // One resize can raise both events; UpdateSize only reads the sizes afresh, so
                // running twice gives the same result. Mouse events handled after it use the new
                // scale.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) _bCloseRequested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button acts as the pointer and carries a position; the other two
                // are passed on as plain button states.
                if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(toScreen(e.button.x, e.button.y));
                if (e.button.button == SDL_BUTTON_RIGHT) Input::MouseButtonDown(MouseButton::Right);
                if (e.button.button == SDL_BUTTON_MIDDLE) Input::MouseButtonDown(MouseButton::Middle);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(toScreen(e.button.x, e.button.y));
                if (e.button.button == SDL_BUTTON_RIGHT) Input::MouseButtonUp(MouseButton::Right);
                if (e.button.button == SDL_BUTTON_MIDDLE) Input::MouseButtonUp(MouseButton::Middle);
                break;
            case SDL_MOUSEMOTION:
                Input::PointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is filtered out, so holding a key gives Input a single KeyDown until
                // it is released.
                if (!e.key.repeat) {
                    KeyCode key = ToKey(e.key.keysym.sym);
                    if (key != KeyCode::None) Input::KeyDown(key);
                }
                break;
            case SDL_KEYUP: {
                KeyCode key = ToKey(e.key.keysym.sym);
                if (key != KeyCode::None) Input::KeyUp(key);
                break;
            }
            default:
                break;
        }
    }
    // The flag is not cleared here, so once a close was requested, later calls return false as
    // well.
    return !_bCloseRequested;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)); }

void Window::Swap() { SDL_GL_SwapWindow(_window); }

void Window::SetSwapInterval(int interval) {
    // Present asks for an interval every frame, and this passes only changes on to SDL. The
    // initial -2 matches neither 0 nor 1, so the first request goes through.
    if (interval == _swapInterval) return;
    _swapInterval = interval;
    SDL_GL_SetSwapInterval(interval);
}

}  // namespace Engine
