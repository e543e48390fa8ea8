/*
 * Builds zeroed SDL events, fills in the fields for a button, motion, key or quit, and sends them
 * through Post, which stamps the time and queues them. A failed call leaves its reason in one
 * shared string.
 */
#include "Engine/Platform/SDL/DesktopEvents.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

namespace Engine {

namespace {

std::string s_lastError;

// SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative number
// on error; the last two both count as failure. A success leaves an older message in place.
bool Post(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&e) == 1) return true;
    s_lastError = fmt::format("could not post the event ({0})", SDL_GetError());
    return false;
}

}  // namespace

bool DesktopEvents::MouseButton(Button button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == Button::Left     ? SDL_BUTTON_LEFT
                      : button == Button::Middle ? SDL_BUTTON_MIDDLE
                                                 : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return Post(e);
}

bool DesktopEvents::MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return Post(e);
}

bool DesktopEvents::Key(const std::string& name, bool down) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        s_lastError = fmt::format("there is no key \"{0}\"", name);
        return false;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return Post(e);
}

bool DesktopEvents::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return Post(e);
}

const std::string& DesktopEvents::LastError() { return s_lastError; }

}  // namespace Engine
