/*
 * Turns raw pointer, key and button events into per-frame state. The feeding calls append to
 * s_queue and leave the queried state alone; BeginFrame then walks the queue in order, updates
 * held flags, edges and position, and rebuilds the touch list from them. Events that cannot apply
 * this frame stay queued for the next one. The left mouse button runs through the pointer path,
 * while the other buttons keep their own slots in s_buttons.
 */
#include "Engine/Input.h"

#include <algorithm>

namespace Engine {

namespace {
// Where the pointer was last fed, for a left-button press fed without a position.
Vector2 s_fedPosition{0, 0};
}  // namespace

void Input::PointerDown(Vector2 p) {
    s_fedPosition = p;
    s_queue.push_back({EventKind::Down, p, KeyCode::None});
}
void Input::PointerUp(Vector2 p) {
    s_fedPosition = p;
    s_queue.push_back({EventKind::Up, p, KeyCode::None});
}
void Input::PointerMove(Vector2 p) {
    s_fedPosition = p;
    s_queue.push_back({EventKind::Move, p, KeyCode::None});
}
void Input::KeyDown(KeyCode key) { s_queue.push_back({EventKind::KeyDown, {}, key}); }
void Input::KeyUp(KeyCode key) { s_queue.push_back({EventKind::KeyUp, {}, key}); }

// Uses the last fed position, not s_position, which lags until BeginFrame. After a move fed to
// (40, 30), a left press before the next frame lands at (40, 30).
void Input::MouseButtonDown(MouseButton button) {
    if (button == MouseButton::Left) {
        PointerDown(s_fedPosition);
        return;
    }
    s_queue.push_back({EventKind::ButtonDown, {}, KeyCode::None, button});
}

void Input::MouseButtonUp(MouseButton button) {
    if (button == MouseButton::Left) {
        PointerUp(s_fedPosition);
        return;
    }
    s_queue.push_back({EventKind::ButtonUp, {}, KeyCode::None, button});
}

// Left presses become pointer events and leave their slot in s_buttons unset, so the answer comes
// from the pointer flags. Values from Count up read as not held.
bool Input::MouseButtonHeld(MouseButton button) {
    if (button == MouseButton::Left) return s_held;
    return button < MouseButton::Count && s_buttons[static_cast<int>(button)].Held;
}

bool Input::MouseButtonWentDown(MouseButton button) {
    if (button == MouseButton::Left) return s_wentDown;
    return button < MouseButton::Count && s_buttons[static_cast<int>(button)].Down;
}

bool Input::MouseButtonWentUp(MouseButton button) {
    if (button == MouseButton::Left) return s_wentUp;
    return button < MouseButton::Count && s_buttons[static_cast<int>(button)].Up;
}

void Input::BeginFrame() {
    // Edges are cleared before the walk because the pointer cases below read them as a sign that
    // this frame already had its edge. Held flags carry over.
    s_wentDown = s_wentUp = false;
    for (auto& k : s_keys) k.Down = k.Up = false;
    for (auto& b : s_buttons) b.Down = b.Up = false;
    bool keyEdge[static_cast<int>(KeyCode::Count)] = {};
    bool buttonEdge[static_cast<int>(MouseButton::Count)] = {};
    bool buttonWaits[static_cast<int>(MouseButton::Count)] = {};
    bool moved = false;

    // Take events in order; an event that would give its device (the pointer, or one key) a second edge in this
    // frame waits for the next one, with every later event of that device. Other devices go on.
    bool pointerWaits = false;
    bool keyWaits[static_cast<int>(KeyCode::Count)] = {};
    std::vector<Event> waiting;
    for (const Event& e : s_queue) {
        bool isKey = e.Kind == EventKind::KeyDown || e.Kind == EventKind::KeyUp;
        bool isButton = e.Kind == EventKind::ButtonDown || e.Kind == EventKind::ButtonUp;
        // A reference to the flag of this event's device, so setting it below holds back that
        // device's later events and keeps their order.
        bool& waits = isKey      ? keyWaits[Index(e.Key)]
                      : isButton ? buttonWaits[static_cast<int>(e.Button)]
                                 : pointerWaits;
        if (waits) {
            waiting.push_back(e);
            continue;
        }
        bool stop = false;
        switch (e.Kind) {
            case EventKind::Down:
                // With Down, Up, Down queued while released, three successive frames see
                // went-down, went-up and went-down.
                if (s_wentDown || s_wentUp) {
                    stop = true;  // the second edge waits for the next frame
                    break;
                }
                if (s_held) break;  // already pressed: nothing changes
                s_held = true;
                s_wentDown = true;
                s_position = e.Position;
                break;
            case EventKind::Up:
                if (s_wentDown || s_wentUp) {
                    stop = true;
                    break;
                }
                if (!s_held) break;  // a release without a press
                s_held = false;
                s_wentUp = true;
                s_position = e.Position;
                break;
            case EventKind::Move:
                // A move after the release waits, so the ended touch keeps the release position. A
                // move after a press applies at once: the touch still reads Began, at the moved
                // position.
                if (s_wentUp) {
                    stop = true;
                    break;
                }
                // Compared before the overwrite and kept once set, so moving away and back within
                // a frame counts as moved.
                moved = moved || e.Position != s_position;
                s_position = e.Position;
                break;
            case EventKind::KeyDown:
            case EventKind::KeyUp: {
                int i = Index(e.Key);
                if (keyEdge[i]) {
                    stop = true;
                    break;
                }
                bool down = e.Kind == EventKind::KeyDown;
                // A repeated press of a held key is consumed without an edge, so a release behind
                // it can still apply this frame.
                if (s_keys[i].Held == down) break;
                keyEdge[i] = true;
                s_keys[i].Held = down;
                (down ? s_keys[i].Down : s_keys[i].Up) = true;
                break;
            }
            case EventKind::ButtonDown:
            case EventKind::ButtonUp: {
                int i = static_cast<int>(e.Button);
                if (buttonEdge[i]) {
                    stop = true;
                    break;
                }
                bool down = e.Kind == EventKind::ButtonDown;
                if (s_buttons[i].Held == down) break;
                buttonEdge[i] = true;
                s_buttons[i].Held = down;
                (down ? s_buttons[i].Down : s_buttons[i].Up) = true;
                break;
            }
        }
        if (stop) {
            waits = true;
            waiting.push_back(e);
        }
    }
    s_queue = std::move(waiting);

    s_touches.clear();
    // The release frame still lists the touch, as Ended.
    if (s_held || s_wentUp) {
        TouchPhase phase = s_wentDown ? TouchPhase::Began
                           : s_wentUp ? TouchPhase::Ended
                           : moved    ? TouchPhase::Moved
                                      : TouchPhase::Stationary;
        s_touches.push_back({0, s_position, phase});
    }
}

// Held input is dropped without a went-up edge, and queued events are lost.
void Input::Reset() {
    s_held = s_wentDown = s_wentUp = false;
    s_multiTouch = true;
    s_position = {0, 0};
    s_touches.clear();
    s_queue.clear();
    for (auto& k : s_keys) k = {};
    for (auto& b : s_buttons) b = {};
    s_fedPosition = {0, 0};
}

}  // namespace Engine
