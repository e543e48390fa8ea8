#include "Engine/Async/TaskScheduler.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

using Detail::WaitLink;

struct SchedulerState {
    WaitLink Queues[FramePhaseCount];
    // The lists of runs in progress, so a sweep also reaches waits taken out of their queue for a run.
    std::vector<WaitLink*> RunLists;
};

// Never destroyed: tasks still parked at exit (endless loops) stay reachable instead of reading as leaks.
SchedulerState& S() {
    static SchedulerState* s = new SchedulerState;
    return *s;
}

}  // namespace

void TaskScheduler::Park(ParkedWait& wait) { S().Queues[static_cast<int>(wait._phase)].PushBack(wait); }

int TaskScheduler::ParkedCount(FramePhase phase) {
    int n = 0;
    const WaitLink& q = S().Queues[static_cast<int>(phase)];
    for (const WaitLink* l = q.Next; l != &q; l = l->Next) ++n;
    return n;
}

void TaskScheduler::RunPhase(FramePhase phase) {
    auto& s = S();
    WaitLink& queue = s.Queues[static_cast<int>(phase)];
    WaitLink running;
    WaitLink kept;
    running.SpliceBack(queue);
    s.RunLists.push_back(&running);
    s.RunLists.push_back(&kept);
    // Always take the first: a resumed task may destroy other waits of this run, which then unlink themselves.
    while (running.IsLinked()) {
        auto& wait = static_cast<ParkedWait&>(*running.Next);
        wait.Unlink();
        bool over;
        if (wait._token.IsCancellationRequested()) {
            wait._error = std::make_exception_ptr(CancelledError());
            over = true;
        } else {
            try {
                over = wait.Poll();
            } catch (...) {
                wait._error = std::current_exception();
                over = true;
            }
        }
        if (!over) {
            kept.PushBack(wait);
            continue;
        }
        // The wait may be gone once its task has moved on: nothing of it is touched afterwards.
        std::exchange(wait._awaiting, {}).resume();
    }
    s.RunLists.resize(s.RunLists.size() - 2);
    // Waits still waiting keep their place ahead of those parked during this run.
    queue.SpliceFront(kept);
}

bool TaskScheduler::ResumeCancelled(bool (*select)(const ParkedWait&)) {
    auto& s = S();
    WaitLink doomed;
    auto collect = [&](WaitLink& list) {
        for (WaitLink* l = list.Next; l != &list;) {
            WaitLink* next = l->Next;
            if (select(static_cast<ParkedWait&>(*l))) {
                l->Unlink();
                doomed.PushBack(*l);
            }
            l = next;
        }
    };
    for (auto& q : s.Queues) collect(q);
    for (WaitLink* list : s.RunLists) collect(*list);
    if (!doomed.IsLinked()) return false;
    // A resumed task may sweep again (destroying an object at once): let that sweep see this list too.
    s.RunLists.push_back(&doomed);
    while (doomed.IsLinked()) {
        auto& wait = static_cast<ParkedWait&>(*doomed.Next);
        wait.Unlink();
        wait._error = std::make_exception_ptr(CancelledError());
        std::exchange(wait._awaiting, {}).resume();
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
    for (auto& q : S().Queues)
        while (q.IsLinked()) q.Next->Unlink();
}

}  // namespace Engine
