#pragma once

#include <string>
#include <vector>

namespace Engine {

class Renderer;

// Screenshots of the game view asked for by game code (level captures) or the app (--screenshot). A request is
// written right after the frame it was made in has been drawn: JPEG for ".jpg"/".jpeg", PNG for anything else.
class ScreenCapture {
public:
    static void Request(std::string path);
    static bool HasPending() { return !s_pending.empty(); }
    // Reads the screen from `renderer` once and writes every pending request; false if any could not be written
    // (each failure is logged).
    static bool WritePending(Renderer& renderer);
    static void Reset() { s_pending.clear(); }

private:
    static inline std::vector<std::string> s_pending;
};

}  // namespace Engine
