#include "Engine/Platform/SDL/DebugConsole.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "Engine/Debug/ConsolePanel.h"
#include "Engine/Platform/SDL/Window.h"
#include "Engine/Render/GL/GLConsoleRenderer.h"
#include "Engine/Render/GL/GLRenderer.h"

namespace Engine {

DebugConsole::DebugConsole(Window& window, GLRenderer& renderer) : _window(window), _renderer(renderer) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the console opens where it always does; it writes nothing
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), SDL_GL_GetCurrentContext());
    _gl = std::make_unique<GLConsoleRenderer>();
    _window.SetEventFilter([this](const SDL_Event& e) { return HandleEvent(e); });
    s_current = this;
}

DebugConsole::~DebugConsole() {
    if (s_current == this) s_current = nullptr;
    _window.SetEventFilter(nullptr);
    ImGui::SetCurrentContext(_context);
    _gl.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
}

bool DebugConsole::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        if (!e.key.repeat) _bOpen = !_bOpen;
        return true;
    }
    if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F1) return true;
    // The pointer as the console sees it, whatever SDL's own mouse state says (events queued by tests too).
    if (e.type == SDL_MOUSEMOTION) _pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button == SDL_BUTTON_LEFT) {
        _pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        _bPointerDown = e.type == SDL_MOUSEBUTTONDOWN;
        if (_bPointerDown) _bPressedThisFrame = true;
    }
    // A key whose press the console took keeps its release too, even when the press ended the typing (Escape or
    // Return leaving a field) or closed the console: the game never sees half a key.
    if (e.type == SDL_KEYUP && _ownedKeys.erase(e.key.keysym.sym) > 0) return true;
    if (!_bOpen) return false;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Over the panel as it was last drawn, or anywhere while one of its lists is open (a press beside it
            // closes the list).
            _bPressOwned = _bPopupOpen || ConsolePanel::WindowArea().Contains(_pointer);
            return _bPressOwned;
        case SDL_MOUSEBUTTONUP: {
            const bool owned = _bPressOwned;
            _bPressOwned = false;
            return owned;
        }
        case SDL_MOUSEWHEEL:
            return _bPopupOpen || ConsolePanel::WindowArea().Contains(_pointer);
        case SDL_MOUSEMOTION:
            return _bPressOwned;
        case SDL_KEYDOWN:
            if (_bWantsKeyboard) _ownedKeys.insert(e.key.keysym.sym);
            return _bWantsKeyboard;
        case SDL_KEYUP:
            return _bWantsKeyboard;
        case SDL_TEXTINPUT:
            return _bWantsKeyboard;
        default:
            return false;
    }
}

void DebugConsole::QueuePointer(Vector2 point, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(_window.Handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(point.x);
    e.button.y = static_cast<int>(point.y);
    SDL_PushEvent(&e);
}

void DebugConsole::DrawOverlay() {
    ImGui::SetCurrentContext(_context);
    if (!_bOpen) {
        _bPopupOpen = _bWantsKeyboard = false;
        _bPressedThisFrame = false;
        return;
    }
    _gl->BeginFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(_pointer.x, _pointer.y);
    io.MouseDown[0] = _bPointerDown || _bPressedThisFrame;
    _bPressedThisFrame = false;
    ImGui::NewFrame();
    ConsolePanel::Draw();
    ImGui::Render();
    _bPopupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    _bWantsKeyboard = io.WantCaptureKeyboard;
    _gl->Draw(_renderer, ImGui::GetDrawData());
}

}  // namespace Engine
