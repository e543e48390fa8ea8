#pragma once

#include <map>
#include <string>

#include "Engine/Math.h"

namespace Engine {

// What the debug console draws inside its window, one frame at a time, between the platform's begin and end of
// a console frame: the options containers by category, the scene tree with each component's fields, the waits
// parked in each frame phase and the live assets.
class ConsolePanel {
public:
    // Draws the panel into the current console frame.
    static void Draw();
    // Where the control of the option `name` (an action's button, a value's field) was drawn in the last frame, in
    // window points from the top left (for tests that click through the console); an empty rectangle when it was
    // not drawn.
    static Rect ButtonArea(const std::string& name);
    // The panel's window as last drawn, in window points from the top left.
    static Rect WindowArea() { return s_window; }

private:
    static void DrawOptions();
    static void DrawSceneTree();
    static void DrawTasks();
    static void DrawAssets();
    static std::map<std::string, Rect>& Buttons();
    static inline Rect s_window;
};

}  // namespace Engine
