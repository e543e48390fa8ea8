#include "Engine/Async/TaskScheduler.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Engine/Async/Wait.h"

namespace Engine::Detail {

// [SECTION] The queues of each phase
//
// Every parked wait gets a number, rising in the order waits are parked. Each phase keeps a queue, in that order,
// of the waits whose end is known by the frame or by asking (yields, frame counts, conditions, tweens, loads),
// and its delays apart, in a timer order per clock. A run goes through the queue and the delays that came due
// by number, so the order is the order of parking whatever kind the waits are, and a delay that is not due
// costs nothing.
struct WaitQueues : ParkingLot {
    using Number = uint64_t;
    static constexpr Number NoNumber = std::numeric_limits<Number>::max();

    // Where a delay is (the queue's waits are found by a search: only a destroyed frame needs one).
    enum Where : uint8_t {
        Nowhere,
        InQueue,
        InStarting,
        InTimers,
        InOwn,
        InNever,  // a delay of NaN seconds: only its token ends it
        InCancelled,
        InLate,
        InDue,
        InDoomed,
    };

    // A wait of the queue and the coroutine it resumes; what tells it is over is in the wait (its kind, the
    // frame of a frame count). Two pointers: a run reads the queue beside every waiting task's frame.
    using Entry = ParkedEntry;
    using Queue = ParkedEntries;
    using Delay = Wait::DelayWait;
    using List = std::vector<Delay*>;

    // A binary heap whose entries tell their wait where they stand, so that a cancelled delay can leave it.
    template <class Item, class First>
    struct Heap {
        std::vector<Item> Items;

        bool Empty() const { return Items.empty(); }
        const Item& Top() const { return Items.front(); }
        void Push(const Item& e) {
            Items.push_back(e);
            Place(Items.size() - 1);
            Up(Items.size() - 1);
        }
        Item Pop() {
            Item top = Items.front();
            RemoveAt(0);
            return top;
        }
        void RemoveAt(size_t i) {
            const size_t last = Items.size() - 1;
            if (i != last) {
                Items[i] = Items[last];
                Place(i);
            }
            Items.pop_back();
            if (i < Items.size()) {
                Down(i);
                Up(i);
            }
        }

    private:
        void Place(size_t i) { Items[i].Wait->_index = static_cast<uint32_t>(i); }
        void Swap(size_t a, size_t b) {
            std::swap(Items[a], Items[b]);
            Place(a);
            Place(b);
        }
        void Up(size_t i) {
            while (i > 0) {
                const size_t parent = (i - 1) / 2;
                if (!First{}(Items[i], Items[parent])) return;
                Swap(i, parent);
                i = parent;
            }
        }
        void Down(size_t i) {
            for (;;) {
                const size_t l = 2 * i + 1, r = l + 1;
                size_t m = i;
                if (l < Items.size() && First{}(Items[l], Items[m])) m = l;
                if (r < Items.size() && First{}(Items[r], Items[m])) m = r;
                if (m == i) return;
                Swap(i, m);
                i = m;
            }
        }
    };

    // A delay in timer order: over at the run where its clock has gone its length past Start.
    struct TimedDelay {
        double Due;  // Start + length, as rounded: only the order; the test itself is exact
        double Start;
        double Length;
        Delay* Wait;
    };
    struct DueFirst {
        bool operator()(const TimedDelay& a, const TimedDelay& b) const { return a.Due < b.Due; }
    };
    // A delay that adds each run's frame time to a sum of its own (within rounding of its end, or handed over by
    // a clock whose sum could no longer be exact).
    struct OwnDelay {
        double Elapsed;
        double Length;
        Delay* Wait;
    };

    // The frame time of one phase's runs, scaled or unscaled, summed since the clock was last empty. A delay
    // started at Now = s is over at the run where Now - s reaches its length: the very sum the delay would make
    // by adding the frame times itself, as long as the sums are exact, which frame times (floats) summed in
    // doubles are for days of play. An addition that would round hands the clock's delays over to summing each
    // their own.
    struct Clock {
        double Now = 0;
        List Starting;  // made in the frame of the call, whose time does not count
        Heap<TimedDelay, DueFirst> Timers;
        std::vector<OwnDelay> Own;
        int Live = 0;  // delays in this clock

        void Clear() {
            Now = 0;
            Starting.clear();
            Timers.Items.clear();
            Own.clear();
            Live = 0;
        }
    };

    // A run of a phase in progress.
    struct Run {
        Number Begin = 0;      // waits parked from this number on belong to the next run
        Number Cursor = 0;     // the wait resumed or asked last
        Queue Running;         // the queue as it was when the run began, emptied entry by entry
        Queue Kept;            // its waits that go on waiting
        List Due;              // delays over or cancelled, by number, emptied one by one
        List Late;             // delays cancelled during the run, ahead of the cursor: by number, the next last
        Run* Outer = nullptr;  // a run of the same phase this one runs inside
    };

    // The queue of waits (Waits) and the number of delays (Delays) are in the parking lot's part.
    struct Phase : PhaseWaits {
        Clock Clocks[2];  // scaled, unscaled
        List Never;
        List Cancelled;  // delays to resume at the next run
        Run* Running = nullptr;

        void Clear() {
            Waits.clear();
            for (auto& clock : Clocks) clock.Clear();
            Never.clear();
            Cancelled.clear();
        }
    };

    Phase Phases[FramePhaseCount];
    std::vector<Run*> Runs;      // runs in progress, outermost first
    std::vector<Queue*> Sweeps;  // cancelled waits that sweeps in progress are resuming
    std::vector<Queue> SpareQueues;
    std::vector<List> SpareLists;

    template <class T>
    static T Take(std::vector<T>& spares) {
        if (spares.empty()) return {};
        T list = std::move(spares.back());
        spares.pop_back();
        return list;
    }
    template <class T>
    static void GiveBack(std::vector<T>& spares, T& list) {
        list.clear();
        if (list.capacity() > 0) spares.push_back(std::move(list));
    }

    static bool BySeq(const WaitCore* a, const WaitCore* b) { return a->_seq < b->_seq; }
    static bool EntryBySeq(const Entry& a, const Entry& b) { return a.Wait->_seq < b.Wait->_seq; }
    static Phase& PhaseOf(WaitQueues& s, const WaitCore& w) { return s.Phases[static_cast<int>(w._phase)]; }
    static Clock& ClockOf(Phase& q, const Delay& w) { return q.Clocks[w._unscaled ? 1 : 0]; }

    // Takes a delay out of its clock (or the list of endless ones): true if it was in one.
    static bool TakeOut(Phase& q, Delay& w) {
        auto swapOut = [](List& list, uint32_t i) {
            list[i] = list.back();
            list[i]->_index = i;
            list.pop_back();
        };
        switch (w._where) {
            case InStarting: {
                Clock& clock = ClockOf(q, w);
                swapOut(clock.Starting, w._index);
                --clock.Live;
                return true;
            }
            case InTimers: {
                Clock& clock = ClockOf(q, w);
                clock.Timers.RemoveAt(w._index);
                --clock.Live;
                return true;
            }
            case InOwn: {
                Clock& clock = ClockOf(q, w);
                clock.Own[w._index] = clock.Own.back();
                clock.Own[w._index].Wait->_index = w._index;
                clock.Own.pop_back();
                --clock.Live;
                return true;
            }
            case InNever:
                swapOut(q.Never, w._index);
                return true;
            default:
                return false;
        }
    }

    // A cancelled delay goes to the next run of its phase: the one in progress when it is ahead of its cursor.
    static void Promote(Phase& q, Delay& w) {
        if (Run* run = q.Running; run && w._seq < run->Begin && w._seq > run->Cursor) {
            auto at = std::upper_bound(run->Late.begin(), run->Late.end(), &w,
                                       [](const Delay* a, const Delay* b) { return a->_seq > b->_seq; });
            run->Late.insert(at, &w);
            w._where = InLate;
        } else {
            q.Cancelled.push_back(&w);
            w._where = InCancelled;
        }
    }

    static void NullIn(Queue& queue, const WaitCore* w) {
        for (Entry& e : queue)
            if (e.Wait == w) e.Wait = nullptr;
    }
    static void NullIn(List& list, const WaitCore* w) {
        for (Delay*& d : list)
            if (d == w) d = nullptr;
    }

    // Rare (a frame destroyed while its wait is parked): a search is fine.
    static void Forget(WaitQueues& s, WaitCore& w) {
        Phase& q = PhaseOf(s, w);
        if (w._kind == WaitCore::Kind::Delay && TakeOut(q, static_cast<Delay&>(w))) return;
        NullIn(q.Waits, &w);
        NullIn(q.Cancelled, &w);
        for (Run* run : s.Runs) {
            NullIn(run->Running, &w);
            NullIn(run->Kept, &w);
            NullIn(run->Due, &w);
            std::erase(run->Late, &w);
        }
        for (Queue* doomed : s.Sweeps) NullIn(*doomed, &w);
    }

    // [SECTION] Delays

    static bool IsExactSum(double a, double b, double sum) {
        const double bPart = sum - a;
        return (a - (sum - bPart)) + (b - bPart) == 0;
    }

    static void AddOwn(Clock& clock, const OwnDelay& d) {
        d.Wait->_where = InOwn;
        d.Wait->_index = static_cast<uint32_t>(clock.Own.size());
        clock.Own.push_back(d);
    }

    static void TakeDue(Clock& clock, Delay* w, List& due) {
        --clock.Live;
        w->_where = InDue;
        due.push_back(w);
    }

    // Adds this run's frame time to the clock and hands over the delays that are over.
    static void AdvanceClock(Clock& clock, float frameTime, int64_t frame, List& due) {
        if (clock.Live == 0) {
            clock.Clear();
            return;
        }
        // Delays made in an earlier frame count from this run on.
        for (size_t i = 0; i < clock.Starting.size();) {
            Delay* w = clock.Starting[i];
            const Delay& delay = *w;
            if (delay._startFrame >= frame) {
                ++i;
                continue;
            }
            clock.Starting[i] = clock.Starting.back();
            clock.Starting[i]->_index = static_cast<uint32_t>(i);
            clock.Starting.pop_back();
            w->_where = InTimers;
            clock.Timers.Push({clock.Now + delay._length, clock.Now, delay._length, w});
        }
        const double dt = frameTime;
        for (OwnDelay& d : clock.Own) d.Elapsed += dt;
        const double now = clock.Now + dt;
        if (IsExactSum(clock.Now, dt, now)) {
            clock.Now = now;
        } else {
            for (const TimedDelay& t : clock.Timers.Items)
                AddOwn(clock, {(clock.Now - t.Start) + dt, t.Length, t.Wait});
            clock.Timers.Items.clear();
            clock.Now = 0;
        }
        // Due is rounded: take what lies within rounding of now, and let the exact test decide.
        const double reach = clock.Now + clock.Now * (4 * DBL_EPSILON);
        while (!clock.Timers.Empty() && clock.Timers.Top().Due <= reach) {
            const TimedDelay t = clock.Timers.Pop();
            const double elapsed = clock.Now - t.Start;
            if (elapsed >= t.Length) {
                TakeDue(clock, t.Wait, due);
            } else {
                AddOwn(clock, {elapsed, t.Length, t.Wait});
            }
        }
        for (size_t i = 0; i < clock.Own.size();) {
            if (clock.Own[i].Elapsed < clock.Own[i].Length) {
                ++i;
                continue;
            }
            Delay* w = clock.Own[i].Wait;
            clock.Own[i] = clock.Own.back();
            clock.Own[i].Wait->_index = static_cast<uint32_t>(i);
            clock.Own.pop_back();
            TakeDue(clock, w, due);
        }
    }

    WaitQueues() {
        for (int i = 0; i < FramePhaseCount; ++i) Lists[i] = &Phases[i];
    }
    static WaitQueues& Get() { return static_cast<WaitQueues&>(ParkingLot::Get()); }
};

// Made on first use (waits may park during static initialisation) and never destroyed: tasks still parked at exit
// (endless loops) stay reachable instead of reading as leaks.
ParkingLot& ParkingLot::Make() {
    s_lot = new WaitQueues;
    return *s_lot;
}

}  // namespace Engine::Detail

namespace Engine {

using Q = Detail::WaitQueues;
using Detail::WaitCore;

// [SECTION] Parking and leaving

void TaskScheduler::Park(WaitCore& wait, std::coroutine_handle<> awaiting) {
    auto& s = Q::Get();
    Q::Phase& q = Q::PhaseOf(s, wait);
    wait._parked = true;
    switch (wait._kind) {
        case WaitCore::Kind::Yield:
        case WaitCore::Kind::Frames:
        case WaitCore::Kind::Polled:
            wait._seq = q.Delays ? s.NextSeq++ : 0;
            q.Waits.push_back({&wait, awaiting});
            return;
        case WaitCore::Kind::Delay:
            ParkDelay(static_cast<Wait::DelayWait&>(wait), awaiting);
            return;
    }
}

// Apart from the other waits, whose parking is as short as it can be.
void TaskScheduler::ParkDelay(Wait::DelayWait& delay, std::coroutine_handle<> awaiting) {
    // Delays are told of their token's cancel, so that a delay waiting long is never looked at.
    auto& s = Q::Get();
    WaitCore& wait = delay;
    Q::Phase& q = Q::PhaseOf(s, wait);
    wait._seq = s.NextSeq++;
    ++q.Delays;
    delay._awaiting = awaiting;
    if (wait._token.IsCancellationRequested()) {
        wait._outcome = WaitCore::Outcome::Cancelled;
        q.Cancelled.push_back(&delay);
        delay._where = Q::InCancelled;
        return;
    }
    delay.Notify = &TaskScheduler::OnCancelled;
    wait._token.Listen(delay);
    if (std::isnan(delay._length)) {
        delay._where = Q::InNever;
        delay._index = static_cast<uint32_t>(q.Never.size());
        q.Never.push_back(&delay);
        return;
    }
    Q::Clock& clock = Q::ClockOf(q, delay);
    ++clock.Live;
    delay._where = Q::InStarting;
    delay._index = static_cast<uint32_t>(clock.Starting.size());
    clock.Starting.push_back(&delay);
}

void TaskScheduler::Release(WaitCore& wait) noexcept {
    if (wait._kind == WaitCore::Kind::Delay) {
        auto& delay = static_cast<Q::Delay&>(wait);
        delay.StopListening();
        delay._where = Q::Nowhere;
        --Q::PhaseOf(Q::Get(), wait).Delays;
    }
    wait._parked = false;
}

void TaskScheduler::Remove(WaitCore& wait) noexcept {
    Q::Forget(Q::Get(), wait);
    Release(wait);
}

int TaskScheduler::ParkedCount(FramePhase phase) {
    const Q::Phase& q = Q::Get().Phases[static_cast<int>(phase)];
    int count = static_cast<int>(q.Never.size() + q.Cancelled.size());
    for (const Q::Entry& e : q.Waits) count += e.Wait ? 1 : 0;
    for (const auto& clock : q.Clocks) count += clock.Live;
    return count;
}

void TaskScheduler::OnCancelled(Detail::CancelListener& listener) noexcept {
    auto& wait = static_cast<Q::Delay&>(listener);
    wait._outcome = WaitCore::Outcome::Cancelled;
    // A delay already gathered by a run ends in it.
    Q::Phase& q = Q::PhaseOf(Q::Get(), wait);
    if (Q::TakeOut(q, wait)) Q::Promote(q, wait);
}

// [SECTION] Runs

void TaskScheduler::RunPhase(FramePhase phase) {
    auto& s = Q::Get();
    Q::Phase& q = s.Phases[static_cast<int>(phase)];
    const int64_t frame = Time::FrameCount();
    Q::Run run;
    run.Begin = s.NextSeq;
    // Delays that came due and those cancelled, by number.
    if (q.Clocks[0].Live || q.Clocks[1].Live || !q.Cancelled.empty()) {
        run.Due = Q::Take(s.SpareLists);
        Q::AdvanceClock(q.Clocks[0], Time::DeltaTime(), frame, run.Due);
        Q::AdvanceClock(q.Clocks[1], Time::UnscaledDeltaTime(), frame, run.Due);
        for (Q::Delay* w : q.Cancelled) {
            if (!w) continue;
            w->_where = Q::InDue;
            run.Due.push_back(w);
        }
        q.Cancelled.clear();
        std::sort(run.Due.begin(), run.Due.end(), Q::BySeq);
    }
    if (q.Waits.empty() && run.Due.empty()) {
        Q::GiveBack(s.SpareLists, run.Due);
        return;
    }
    // Waits parked during the run belong to the next.
    run.Running = std::exchange(q.Waits, Q::Take(s.SpareQueues));
    run.Kept = Q::Take(s.SpareQueues);
    run.Outer = q.Running;
    q.Running = &run;
    s.Runs.push_back(&run);
    // Kept in locals: the run is seen from outside (cancels, sweeps), so its fields would be read again after
    // every resumption. Sweeps and cancels find what is still to come by the entries not yet emptied.
    Q::Entry* const waits = run.Running.data();
    const size_t waitCount = run.Running.size();
    Q::Delay** const due = run.Due.data();
    const size_t dueCount = run.Due.size();
    // One wait of the queue: resumed if it is over, else kept.
    auto runWait = [&](Q::Entry& e, WaitCore* wait) {
        e.Wait = nullptr;
        bool over;
        if (wait->_token.IsCancellationRequested()) {
            wait->_outcome = WaitCore::Outcome::Cancelled;
            over = true;
        } else if (wait->_kind == WaitCore::Kind::Yield) {
            over = true;
        } else if (wait->_kind == WaitCore::Kind::Frames) {
            over = frame >= static_cast<const Wait::FrameWait*>(wait)->_untilFrame;
        } else {
            try {
                over = static_cast<ParkedWait*>(wait)->Poll();
            } catch (...) {
                wait->SetFailure(std::current_exception());
                over = true;
            }
        }
        if (!over) {
            run.Kept.push_back({wait, e.Awaiting});
            return;
        }
        wait->_parked = false;
        // The wait may be gone once its task has moved on: nothing of it is touched afterwards.
        e.Awaiting.resume();
    };
    // Each wait lives in its task's frame, far from the others: ask for the frames of the waits a few places
    // ahead while this one runs. Only a hint: a frame destroyed meanwhile is never read.
    constexpr size_t Ahead = 16;
    auto prefetch = [waits, waitCount](size_t i) {
        if (i + Ahead >= waitCount) return;
        const Q::Entry& e = waits[i + Ahead];
        __builtin_prefetch(e.Wait, 1);
        __builtin_prefetch(e.Awaiting.address());
    };
    size_t next = 0, nextDue = 0;
    if (dueCount == 0 && q.Delays == 0) {
        // No delay before the run, so none can be cancelled into it: the queue alone, in order.
        for (; next < waitCount; ++next) {
            prefetch(next);
            if (WaitCore* wait = waits[next].Wait) runWait(waits[next], wait);
        }
    }
    for (;;) {
        prefetch(next);
        WaitCore* wait = nullptr;
        while (next < waitCount && !(wait = waits[next].Wait)) ++next;  // frames destroyed meanwhile
        Q::Delay* delay = nullptr;
        while (nextDue < dueCount && !(delay = due[nextDue])) ++nextDue;
        Q::Delay* late = run.Late.empty() ? nullptr : run.Late.back();
        if (wait && (!delay || wait->_seq < delay->_seq) && (!late || wait->_seq < late->_seq)) {
            run.Cursor = wait->_seq;
            runWait(waits[next++], wait);
            continue;
        }
        if (delay && (!late || delay->_seq < late->_seq)) {
            due[nextDue++] = nullptr;
        } else if (late) {
            delay = late;
            run.Late.pop_back();
        } else {
            break;
        }
        run.Cursor = delay->_seq;
        Release(*delay);
        delay->_awaiting.resume();
    }
    s.Runs.pop_back();
    q.Running = run.Outer;
    // Waits still waiting keep their place ahead of those parked during this run.
    if (!run.Kept.empty()) {
        run.Kept.Append(q.Waits.begin(), q.Waits.end());
        std::swap(q.Waits, run.Kept);
    }
    Q::GiveBack(s.SpareQueues, run.Kept);
    Q::GiveBack(s.SpareQueues, run.Running);
    Q::GiveBack(s.SpareLists, run.Due);
}

// [SECTION] Cancelled waits

bool TaskScheduler::ResumeCancelled(bool every) {
    auto& s = Q::Get();
    Q::Queue doomed;
    auto pick = [every](const WaitCore* w) { return w && (every || w->_token.IsCancellationRequested()); };
    auto takeQueue = [&](Q::Queue& queue, size_t from) {
        for (size_t i = from; i < queue.size(); ++i)
            if (pick(queue[i].Wait)) {
                doomed.push_back(queue[i]);
                queue[i].Wait = nullptr;
            }
    };
    auto takeDelays = [&](Q::List& list, size_t from) {
        for (size_t i = from; i < list.size(); ++i)
            if (pick(list[i])) doomed.push_back({std::exchange(list[i], nullptr), {}});
    };
    // Puts the delays taken from `delaysFrom` on among the queue's waits taken before them (in their order) as a
    // run would: a wait goes first when its number is lower (those parked while their phase had no delay carry
    // 0 and come before every delay parked later).
    auto arrange = [&doomed](size_t from, size_t delaysFrom) {
        std::sort(doomed.begin() + static_cast<ptrdiff_t>(delaysFrom), doomed.end(), Q::EntryBySeq);
        Q::Queue merged;
        merged.reserve(doomed.size() - from);
        size_t a = from, b = delaysFrom;
        while (a < delaysFrom || b < doomed.size()) {
            if (b == doomed.size() || (a < delaysFrom && doomed[a].Wait->_seq < doomed[b].Wait->_seq)) {
                merged.push_back(doomed[a++]);
            } else {
                merged.push_back(doomed[b++]);
            }
        }
        std::copy(merged.begin(), merged.end(), doomed.begin() + static_cast<ptrdiff_t>(from));
    };
    // Phase by phase what waits for the next run, then what runs in progress hold, then what outer sweeps have
    // still to resume.
    for (Q::Phase& q : s.Phases) {
        const size_t from = doomed.size();
        takeQueue(q.Waits, 0);
        q.Waits.DropEmpty();
        const size_t delaysFrom = doomed.size();
        takeDelays(q.Cancelled, 0);
        q.Cancelled.clear();
        if (every) {
            takeDelays(q.Never, 0);
            q.Never.clear();
            for (Q::Clock& clock : q.Clocks) {
                takeDelays(clock.Starting, 0);
                for (const auto& t : clock.Timers.Items) doomed.push_back({t.Wait, {}});
                for (const auto& o : clock.Own) doomed.push_back({o.Wait, {}});
                clock.Clear();
            }
        }
        arrange(from, delaysFrom);
    }
    for (Q::Run* run : s.Runs) {
        const size_t from = doomed.size();
        takeQueue(run->Running, 0);
        takeQueue(run->Kept, 0);
        const size_t delaysFrom = doomed.size();
        takeDelays(run->Due, 0);
        for (Q::Delay* d : run->Late) doomed.push_back({d, {}});
        run->Late.clear();
        arrange(from, delaysFrom);
    }
    for (Q::Queue* outer : s.Sweeps) takeQueue(*outer, 0);
    if (doomed.empty()) return false;
    for (Q::Entry& e : doomed) {
        if (e.Wait->_kind != WaitCore::Kind::Delay) continue;
        auto& delay = static_cast<Q::Delay&>(*e.Wait);
        delay._where = Q::InDoomed;
        e.Awaiting = delay._awaiting;
    }
    // A resumed task may sweep again (destroying an object at once): let that sweep see this list too.
    s.Sweeps.push_back(&doomed);
    for (size_t i = 0; i < doomed.size(); ++i) {
        WaitCore* wait = std::exchange(doomed[i].Wait, nullptr);
        if (!wait) continue;  // taken by a nested sweep, or its frame was destroyed
        wait->_outcome = WaitCore::Outcome::Cancelled;
        Release(*wait);
        doomed[i].Awaiting.resume();
    }
    s.Sweeps.pop_back();
    return true;
}

void TaskScheduler::SweepCancelled() {
    // A resumed task may cancel further tokens on its way out: sweep until nothing is left to sweep.
    while (ResumeCancelled(false)) {
    }
}

void TaskScheduler::Reset() {
    constexpr int Rounds = 8;
    for (int round = 0; round < Rounds; ++round)
        if (!ResumeCancelled(true)) break;
    // Whatever still waits ignores its cancellation: let it go without resuming it again.
    auto& s = Q::Get();
    auto letGo = [](WaitCore* w) {
        if (w) Release(*w);
    };
    for (Q::Phase& q : s.Phases) {
        for (const Q::Entry& e : q.Waits) letGo(e.Wait);
        for (Q::Clock& clock : q.Clocks) {
            for (Q::Delay* w : clock.Starting) letGo(w);
            for (const auto& t : clock.Timers.Items) letGo(t.Wait);
            for (const auto& o : clock.Own) letGo(o.Wait);
        }
        for (Q::Delay* w : q.Never) letGo(w);
        for (Q::Delay* w : q.Cancelled) letGo(w);
        q.Clear();
        q.Delays = 0;
    }
}

}  // namespace Engine
