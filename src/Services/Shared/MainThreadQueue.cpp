/*
 * Holds actions with a due frame and a due time, and runs the ripe ones from a coroutine that
 * wakes in each frame update. The first post starts that coroutine; Reset cancels it and empties
 * the list. Nothing here locks, so all calls belong on one thread.
 */
#include "Services/Shared/MainThreadQueue.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"
#include "Engine/Log.h"
#include "Engine/Time.h"

namespace Services {
namespace {

struct Pending {
    int64_t DueFrame;
    double DueTime;
    std::function<void()> Action;
};

struct Queue {
    std::vector<Pending> Items;
    std::optional<Engine::CancellationSource> Stop;
};

Queue& State() {
    static Queue queue;
    return queue;
}

void RunDue() {
    Queue& q = State();
    const int64_t frame = Engine::Time::FrameCount();
    const double now = Engine::Time::UnscaledGameTime();
    std::vector<std::function<void()>> due;
    for (auto it = q.Items.begin(); it != q.Items.end();) {
        // Both limits must be met. PostFrames passes a time of 0.0, leaving the frame to decide;
        // the small tolerance absorbs rounding in summed times.
        if (it->DueFrame <= frame && it->DueTime <= now + 1e-9) {
            due.push_back(std::move(it->Action));
            it = q.Items.erase(it);
        } else {
            ++it;
        }
    }
    // Run only after the scan, because an action may post another and so reallocate Items. A new
    // post is due in the next frame at the earliest.
    for (auto& action : due) {
        try {
            action();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

Engine::Task<void> Pump(Engine::CancellationToken stop) {
    for (;;) {
        co_await Engine::Wait::NextFrame(Engine::FramePhase::FrameUpdate, stop);
        RunDue();
    }
}

void EnsurePumping() {
    Queue& q = State();
    // A filled Stop means a pump is already running; a second one would scan the list twice a
    // frame.
    if (q.Stop) return;
    q.Stop.emplace();
    Pump(q.Stop->Token()).Forget();
}

void Add(int64_t dueFrame, double dueTime, std::function<void()> action) {
    State().Items.push_back({dueFrame, dueTime, std::move(action)});
    EnsurePumping();
}

}  // namespace

void MainThreadQueue::PostFrames(int frames, std::function<void()> action) {
    // At frame 10, a count of 0 or 1 gives due frame 11 and a count of 3 gives 13.
    Add(Engine::Time::FrameCount() + std::max(frames, 1), 0.0, std::move(action));
}

void MainThreadQueue::PostAfter(double seconds, std::function<void()> action) {
    // The time of this frame is already counted; the wait starts with the next frame's.
    Add(Engine::Time::FrameCount() + 1, Engine::Time::UnscaledGameTime() + std::max(seconds, 0.0), std::move(action));
}

int MainThreadQueue::PendingCount() { return static_cast<int>(State().Items.size()); }

void MainThreadQueue::Reset() {
    Queue& q = State();
    // Cancelled before the source is dropped, so the old pump ends and the next post can start a
    // new one.
    if (q.Stop) q.Stop->Cancel();
    q.Stop.reset();
    q.Items.clear();
}

}  // namespace Services
