/*
 * Binds one window and one OpenGL renderer into a unit that is either open or closed. Open makes
 * the window first, since the renderer needs its context, and Close releases them in reverse.
 * While closed, the per-frame calls do nothing or return an empty result, except FrameRenderer,
 * which throws.
 */
#include "Engine/Platform/SDL/SdlPlatform.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Platform/SDL/Window.h"
#include "Engine/Render/GL/GLRenderer.h"

namespace Engine {

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Open(const WindowOptions& options, std::string& error) {
    // Whatever was open is gone from here on, even if the new window then fails.
    Close();
    _window = Window::Open(options, error);
    if (!_window) return false;
    try {
        _renderer = std::make_unique<GLRenderer>();
    } catch (const std::exception& e) {
        error = e.what();
        // Drops the window too, so a failed Open leaves both pointers null.
        _window.reset();
        return false;
    }
    return true;
}

void SdlPlatform::Close() {
    // The renderer frees its GL objects in its own context, so it goes while the window still exists.
    if (_renderer && _window) _window->MakeCurrent();
    _renderer.reset();
    _window.reset();
}

Renderer& SdlPlatform::FrameRenderer() {
    if (!_renderer) throw std::logic_error("SdlPlatform::FrameRenderer called while no window is open");
    return *_renderer;
}

std::string SdlPlatform::Describe() const {
    if (!_window || !_renderer) return {};
    return fmt::format("Window {0}x{1}, {2}", _window->DrawableWidth(), _window->DrawableHeight(),
                       _renderer->Describe());
}

// Reads false while closed, the same answer as a close request.
bool SdlPlatform::PollEvents() { return _window && _window->PollEvents(); }

void SdlPlatform::Present(bool waitForVerticalBlank) {
    if (!_window || !_renderer) return;
    _window->SetSwapInterval(waitForVerticalBlank ? 1 : 0);
    _renderer->Present(_window->DrawableWidth(), _window->DrawableHeight());
    _window->Swap();
}

}  // namespace Engine
