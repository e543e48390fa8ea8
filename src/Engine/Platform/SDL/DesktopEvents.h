#pragma once

#include <string>

namespace Engine {

// Posts mouse, keyboard and window events to the desktop's event queue as a player's hands would make them: the
// window's next PollEvents reads them like real ones. Tools and tests drive an open window with these. Positions
// are window points from the top left, as the desktop reports them. Each call is false, with the reason in
// LastError(), when the event could not be posted (no window system running, an unknown key name).
class DesktopEvents {
public:
    enum class Button { Left, Middle, Right };

    static bool MouseButton(Button button, bool down, int x, int y);
    static bool MouseMove(int x, int y);
    // A key by its desktop name: "Escape", "Space", "Return", "A", "F1", "Left", "AC Back", ...
    static bool Key(const std::string& name, bool down);
    // The player closing the window.
    static bool Quit();
    static const std::string& LastError();
};

}  // namespace Engine
