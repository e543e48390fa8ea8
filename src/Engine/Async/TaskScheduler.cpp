#include "Engine/Async/TaskScheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// A parked wait and the coroutine it resumes; Wait is null once taken or removed.
struct Parked {
    ParkedWait* Wait;
    std::coroutine_handle<> Awaiting;
};
using WaitList = std::vector<Parked>;

// Plain arrays of pointers rather than links through the waits: a run then reads its waits' frames in parallel
// instead of one after another.
struct SchedulerState {
    WaitList Queues[FramePhaseCount];
    // The lists of runs and sweeps in progress; a taken or removed entry is null.
    std::vector<WaitList*> RunLists;
    // Spare lists, so that a frame allocates nothing.
    std::vector<WaitList> Spares;

    WaitList TakeSpare() {
        if (Spares.empty()) return {};
        WaitList list = std::move(Spares.back());
        Spares.pop_back();
        return list;
    }
    void GiveBack(WaitList list) {
        list.clear();
        Spares.push_back(std::move(list));
    }
};

// Made on first use (waits may park during static initialisation) and never destroyed: tasks still parked at exit
// (endless loops) stay reachable instead of reading as leaks.
constinit SchedulerState* s_state = nullptr;

[[gnu::noinline]] SchedulerState& CreateState() {
    s_state = new SchedulerState;
    return *s_state;
}

SchedulerState& S() {
    if (s_state) [[likely]]
        return *s_state;
    return CreateState();
}

}  // namespace

void TaskScheduler::Park(ParkedWait& wait, std::coroutine_handle<> awaiting) {
    S().Queues[static_cast<int>(wait._phase)].push_back({&wait, awaiting});
    wait._parked = true;
}

void TaskScheduler::Remove(ParkedWait& wait) noexcept {
    // Rare (a frame destroyed while it waits): a search is fine.
    auto& s = S();
    wait._parked = false;
    WaitList& queue = s.Queues[static_cast<int>(wait._phase)];
    auto it = std::find_if(queue.begin(), queue.end(), [&wait](const Parked& p) { return p.Wait == &wait; });
    if (it != queue.end()) {
        queue.erase(it);
        return;
    }
    for (WaitList* list : s.RunLists)
        for (auto& entry : *list)
            if (entry.Wait == &wait) entry.Wait = nullptr;
}

int TaskScheduler::ParkedCount(FramePhase phase) {
    return static_cast<int>(S().Queues[static_cast<int>(phase)].size());
}

void TaskScheduler::RunPhase(FramePhase phase) {
    auto& s = S();
    WaitList& queue = s.Queues[static_cast<int>(phase)];
    if (queue.empty()) return;
    WaitList running = std::exchange(queue, s.TakeSpare());
    WaitList kept = s.TakeSpare();
    s.RunLists.push_back(&running);
    s.RunLists.push_back(&kept);
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        ParkedWait* wait = std::exchange(running[i].Wait, nullptr);
        if (!wait) continue;  // removed while an earlier one ran
        bool over;
        if (wait->_token.IsCancellationRequested()) {
            wait->_outcome = ParkedWait::Outcome::Cancelled;
            over = true;
        } else {
            try {
                over = wait->Poll();
            } catch (...) {
                wait->SetFailure(std::current_exception());
                over = true;
            }
        }
        if (!over) {
            kept.push_back({wait, running[i].Awaiting});
            continue;
        }
        wait->_parked = false;
        // The wait may be gone once its task has moved on: nothing of it is touched afterwards.
        running[i].Awaiting.resume();
    }
    s.RunLists.resize(s.RunLists.size() - 2);
    // Waits still waiting keep their place ahead of those parked during this run.
    std::erase_if(kept, [](const Parked& p) { return !p.Wait; });
    if (!kept.empty()) {
        kept.insert(kept.end(), queue.begin(), queue.end());
        std::swap(queue, kept);
    }
    s.GiveBack(std::move(kept));
    s.GiveBack(std::move(running));
}

bool TaskScheduler::ResumeCancelled(bool (*select)(const ParkedWait&)) {
    auto& s = S();
    WaitList doomed;
    auto collect = [&](WaitList& list, bool erase) {
        for (auto& entry : list) {
            if (entry.Wait && select(*entry.Wait)) {
                doomed.push_back(entry);
                entry.Wait = nullptr;
            }
        }
        if (erase) std::erase_if(list, [](const Parked& p) { return !p.Wait; });
    };
    for (auto& q : s.Queues) collect(q, true);
    for (WaitList* list : s.RunLists) collect(*list, false);
    if (doomed.empty()) return false;
    // A resumed task may sweep again (destroying an object at once): let that sweep see this list too.
    s.RunLists.push_back(&doomed);
    for (size_t i = 0; i < doomed.size(); ++i) {
        ParkedWait* wait = std::exchange(doomed[i].Wait, nullptr);
        if (!wait) continue;
        wait->_parked = false;
        wait->_outcome = ParkedWait::Outcome::Cancelled;
        doomed[i].Awaiting.resume();
    }
    s.RunLists.pop_back();
    return true;
}

void TaskScheduler::SweepCancelled() {
    // A resumed task may cancel further tokens on its way out: sweep until nothing is left to sweep.
    while (ResumeCancelled([](const ParkedWait& w) { return w._token.IsCancellationRequested(); })) {
    }
}

void TaskScheduler::Reset() {
    constexpr int Rounds = 8;
    for (int round = 0; round < Rounds; ++round)
        if (!ResumeCancelled([](const ParkedWait&) { return true; })) return;
    // Whatever still waits ignores its cancellation: let it go without resuming it again.
    for (auto& q : S().Queues) {
        for (auto& p : q) p.Wait->_parked = false;
        q.clear();
    }
}

}  // namespace Engine
