/*
 * Keeps tween states in two lists shared by the whole program and steps them by the frame's time.
 * Add only queues a state; the next Advance moves the queue to the end of the running list, steps
 * what is active and then drops what is not. A killed tween can therefore stay listed for a while,
 * marked by its Active flag alone.
 */
#include "Engine/Tween/TweenRunner.h"

#include <algorithm>
#include <vector>

#include "Engine/Time.h"
#include "Engine/Tween/TweenState.h"

namespace Engine {
namespace {

struct RunnerState {
    std::vector<std::shared_ptr<Detail::TweenState>> Running;
    // Made since the last advance began; they join at the start of the next one.
    std::vector<std::shared_ptr<Detail::TweenState>> Incoming;
};

RunnerState& R() {
    static RunnerState r;
    return r;
}

}  // namespace

void TweenRunner::Add(std::shared_ptr<Detail::TweenState> state) { R().Incoming.push_back(std::move(state)); }

void TweenRunner::Advance() {
    auto& r = R();
    for (auto& s : r.Incoming) r.Running.push_back(std::move(s));
    r.Incoming.clear();
    // Index loop: callbacks may make tweens (they go to Incoming) but never touch Running.
    const size_t count = r.Running.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Detail::TweenState> state = r.Running[i];
        if (!state->Active) continue;
        // An empty TiedTo means a lost object only when Tied is set; an untied tween has none
        // either.
        if (state->Tied && !state->TiedTo) {
            Detail::TweenState::Kill(state, false);
            continue;
        }
        double dt = state->Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        Detail::TweenState::Advance(state, dt);
    }
    std::erase_if(r.Running, [](const auto& s) { return !s->Active; });
}

void TweenRunner::Reset() {
    auto& r = R();
    // Both lists are emptied before the first Kill, so the loop walks a list that Add cannot grow.
    auto all = std::move(r.Running);
    all.insert(all.end(), r.Incoming.begin(), r.Incoming.end());
    r.Running.clear();
    r.Incoming.clear();
    for (auto& s : all) Detail::TweenState::Kill(s, false);
}

int TweenRunner::ActiveCount() {
    auto& r = R();
    int n = 0;
    for (auto& s : r.Running) n += s->Active ? 1 : 0;
    for (auto& s : r.Incoming) n += s->Active ? 1 : 0;
    return n;
}

}  // namespace Engine
