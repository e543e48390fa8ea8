#include "_Game/Scripts/SaveData/SaveRetry.h"

#include <algorithm>
#include <map>
#include <optional>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"

namespace Game::SaveData {
namespace {

struct Pending {
    std::function<void()> Retry;
    int Loop = 0;  // the loop that retries it
};

struct State {
    std::map<std::string, Pending, std::less<>> ByKey;
    std::optional<Engine::CancellationSource> Stop;
    int LastLoop = 0;
};

State& Retries() {
    static State state;
    return state;
}

// Runs while its record's save is pending and the record is still its own (a success and a new failure in
// between start a loop of their own).
Engine::Task<void> RetryLoop(std::string key, int loop, Engine::CancellationToken stop) {
    auto mine = [&key, loop] {
        auto found = Retries().ByKey.find(key);
        return found != Retries().ByKey.end() && found->second.Loop == loop;
    };
    double delay = SaveRetry::FirstDelay;
    for (;;) {
        co_await Engine::Wait::DelayUnscaled(delay, stop);
        if (!mine()) co_return;
        // A copy: the retry reports back, which may replace or drop the entry.
        std::function<void()> retry = Retries().ByKey.find(key)->second.Retry;
        retry();
        if (!mine()) co_return;
        delay = std::min(delay * 2, SaveRetry::MaxDelay);
    }
}

}  // namespace

void SaveRetry::Failed(std::string_view key, std::function<void()> retry) {
    State& state = Retries();
    auto [entry, added] = state.ByKey.try_emplace(std::string(key));
    entry->second.Retry = std::move(retry);
    if (!added) return;  // its loop is waiting already
    entry->second.Loop = ++state.LastLoop;
    if (!state.Stop) state.Stop.emplace();
    RetryLoop(std::string(key), entry->second.Loop, state.Stop->Token()).Forget();
}

void SaveRetry::Succeeded(std::string_view key) {
    State& state = Retries();
    if (auto found = state.ByKey.find(key); found != state.ByKey.end()) state.ByKey.erase(found);
}

bool SaveRetry::IsPending(std::string_view key) { return Retries().ByKey.contains(key); }

void SaveRetry::Reset() {
    State& state = Retries();
    if (state.Stop) state.Stop->Cancel();
    state.Stop.reset();
    state.ByKey.clear();
}

}  // namespace Game::SaveData
