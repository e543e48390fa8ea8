#pragma once

#include <memory>
#include <set>

#include "Engine/Math.h"

struct ImGuiContext;
union SDL_Event;

namespace Engine {

class GLConsoleRenderer;
class GLRenderer;
class Window;

// The developer's console over the game window: F1 (or --debug-console at start) opens and closes it. While it
// is open and has the pointer or the keyboard, those presses stay with it and the game does not see them.
class DebugConsole {
public:
    DebugConsole(Window& window, GLRenderer& renderer);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // The console of the running window, or null.
    static DebugConsole* Current() { return s_current; }

    bool IsOpen() const { return _bOpen; }
    void SetOpen(bool open) { _bOpen = open; }

    // Takes an event before the game; true when the console keeps it.
    bool HandleEvent(const SDL_Event& event);
    // Draws the console over the frame the renderer has just drawn (nothing while it is closed).
    void DrawOverlay();

    // Queues a press (down) or a release (up) of the left button at `point`, in window points from the top
    // left, as the window would report it: tests click through the console with it.
    void QueuePointer(Vector2 point, bool down);

private:
    Window& _window;
    GLRenderer& _renderer;
    ImGuiContext* _context = nullptr;
    std::unique_ptr<GLConsoleRenderer> _gl;
    bool _bOpen = false;
    bool _bPopupOpen = false, _bWantsKeyboard = false;
    Vector2 _pointer{-1, -1};
    bool _bPointerDown = false, _bPressedThisFrame = false, _bPressOwned = false;
    std::set<int> _ownedKeys;  // keys pressed while the console had the keyboard, until their release
    static inline DebugConsole* s_current = nullptr;
};

}  // namespace Engine
