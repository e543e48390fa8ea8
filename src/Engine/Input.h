#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// The mouse's buttons. The left one is the primary pointer (the finger); the others are read only as held or not,
// for desktop tools such as the recording overlays.
enum class MouseButton { Left, Right, Middle, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int FingerId = 0;
    Vector2 Position{0, 0};
    TouchPhase Phase = TouchPhase::Began;
};

namespace InputDetail {
enum class EventKind : uint8_t { Down, Up, Move, KeyDown, KeyUp, ButtonDown, ButtonUp };
struct Event {
    EventKind Kind;
    Vector2 Position;
    KeyCode Key;
    MouseButton Button = MouseButton::Left;
};
struct KeyState {
    bool Held = false, Down = false, Up = false;
};
}  // namespace InputDetail

// Pointer, touch and key state of the current frame, sampled once at the frame's start. Edges ("went down",
// "went up") hold for exactly one frame. A press and a release that arrive within one frame are delivered in
// two successive frames, so a quick tap is never lost. The primary pointer also shows as touch 0 while pressed
// (the phone's finger); the window feeds the mouse in here, tests inject directly.
class Input {
public:
    // --- queries (the current frame) ---
    static bool PointerHeld() { return s_held; }
    static bool PointerWentDown() { return s_wentDown; }
    static bool PointerWentUp() { return s_wentUp; }
    static Vector2 PointerPosition() { return s_position; }
    static int TouchCount() { return static_cast<int>(s_touches.size()); }
    static Touch GetTouch(int index) { return s_touches.at(index); }
    static bool KeyHeld(KeyCode key) { return s_keys[Index(key)].Held; }
    static bool KeyWentDown(KeyCode key) { return s_keys[Index(key)].Down; }
    static bool KeyWentUp(KeyCode key) { return s_keys[Index(key)].Up; }
    // Whether a mouse button is down this frame (the left one is PointerHeld), and its edges.
    static bool MouseButtonHeld(MouseButton button);
    static bool MouseButtonWentDown(MouseButton button);
    static bool MouseButtonWentUp(MouseButton button);
    static bool MultiTouchEnabled() { return s_multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { s_multiTouch = enabled; }

    // --- feeding (window and tests); applied at the next frame's start ---
    static void PointerDown(Vector2 screenPosition);
    static void PointerUp(Vector2 screenPosition);
    static void PointerMove(Vector2 screenPosition);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // The left button is the primary pointer: these forward it to PointerDown and PointerUp at the pointer's
    // position. Other buttons do not move the pointer or make touches.
    static void MouseButtonDown(MouseButton button);
    static void MouseButtonUp(MouseButton button);

    // Frame loop only.
    static void BeginFrame();
    static void Reset();

private:
    using EventKind = InputDetail::EventKind;
    using Event = InputDetail::Event;
    using KeyState = InputDetail::KeyState;
    static int Index(KeyCode key) { return static_cast<int>(key); }

    static inline bool s_held = false, s_wentDown = false, s_wentUp = false, s_multiTouch = true;
    static inline Vector2 s_position{0, 0};
    static inline std::vector<Touch> s_touches;
    static inline std::vector<Event> s_queue;
    static inline KeyState s_keys[static_cast<int>(KeyCode::Count)];
    static inline KeyState s_buttons[static_cast<int>(MouseButton::Count)];
};

}  // namespace Engine
