#pragma once

#include <memory>

namespace Engine {

namespace Detail {
struct TweenState;
}

// Advances every live tween once per frame, in the frame update after the frame-update continuations. Tweens
// advance in the order they were made; one made during an advance (in a callback) first moves in the next one.
class TweenRunner {
public:
    static void Advance();
    // Kills every tween without completing it (between tests, before the first scene).
    static void Reset();
    // Number of live tweens (diagnostics).
    static int ActiveCount();

    // Hands a new tween to the runner (Tween does this).
    static void Add(std::shared_ptr<Detail::TweenState> state);
};

}  // namespace Engine
