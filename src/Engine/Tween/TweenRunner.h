#pragma once

namespace Engine {

// Advances every live tween once per frame, in the frame update after the frame-update continuations.
class TweenRunner {
public:
    static void Advance();
    static void Reset();
};

}  // namespace Engine
