/*
 * Steps the frame loop by hand and checks in which frame and phase each kind of wait resumes,
 * fails or is cancelled. Small coroutines wrap the waits and record a Stamp, or a name with the
 * frame number, through pointers into the test body. A wait is made either in the test body,
 * between frames, or inside a phase that the coroutine first yields to. The order in which
 * coroutines are started matters, because the scheduler resumes waits of one phase in the order
 * they were parked. Loops that compare absolute frame numbers call Runtime::Reset for each case.
 */
#include "Engine/Async/Wait.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/Task.h"
#include "Engine/Async/TaskScheduler.h"
#include "Engine/Runtime.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

struct Stamp {
    // -1 marks a stamp that was never taken; CancelDuringUpdate relies on it to tell whether a
    // wait has ended.
    int64_t frame = -1;
    FramePhase phase = FramePhase::FrameUpdate;
    bool operator==(const Stamp&) const = default;
};

Stamp Now() { return {Time::FrameCount(), Time::CurrentPhase()}; }

// GoogleTest prints stamps through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Stamp& s) {
    return os << "frame " << s.frame << " phase " << static_cast<int>(s.phase);
}

class WaitTest : public EngineTest {};

using Make = Task<void> (*)();

// Reaches `from` (when given), notes where it is, waits, notes where it resumed (or where its wait failed).
Task<void> WaitFrom(std::optional<FramePhase> from, Make make, Stamp* made, Stamp* resumed) {
    // Yielding first puts the making of the wait inside the wanted phase. Without it the wait is
    // made straight from the test body.
    if (from) co_await Wait::Yield(*from);
    *made = Now();
    try {
        co_await make();
    } catch (const CancelledError&) {
    }
    *resumed = Now();
}

// Within one frame Physics runs before Update, and Update before AfterTweens and Late. A wait for
// a phase still ahead can end in the same frame; one for a phase that is running or has run takes
// until the next.
constexpr auto Physics = FramePhase::PhysicsStep;
constexpr auto Update = FramePhase::FrameUpdate;
constexpr auto AfterTweens = FramePhase::EndOfFrameUpdate;
constexpr auto Late = FramePhase::LateUpdate;
constexpr auto End = FramePhase::EndOfFrame;

struct PhaseCase {
    const char* name;
    std::optional<FramePhase> from;  // none: made in the test body, between frames
    Make make;
    int frames;  // frames between making the wait and its resumption
    FramePhase phase;
};

TEST_F(WaitTest, EachWaitResumesInTheRightPhaseAndFrame) {
    // For example, Late to Physics takes 1 frame, as this frame's physics step is over. Frames(0)
    // made in Late resumes in Late with 0 frames, so it does not go through the frame update as
    // the other frame counts do.
    const PhaseCase cases[] = {
        {"yield to a later phase of this frame", Update, [] { return AsTask(Wait::Yield(End)); }, 0, End},
        {"yield to the phase that is running", Update, [] { return AsTask(Wait::Yield(Update)); }, 1, Update},
        {"yield to a phase that has run", Late, [] { return AsTask(Wait::Yield(Physics)); }, 1, Physics},
        {"yield from the physics step", Physics, [] { return AsTask(Wait::Yield(Update)); }, 0, Update},
        {"yield after the tweens", AfterTweens, [] { return AsTask(Wait::Yield(Late)); }, 0, Late},
        {"yield to the end of frame from its own run", End, [] { return AsTask(Wait::Yield(End)); }, 1, End},
        {"yield to the end of frame between frames", std::nullopt, [] { return AsTask(Wait::Yield(End)); }, 1, End},
        {"next frame from the frame update", Update, [] { return AsTask(Wait::NextFrame()); }, 1, Update},
        {"next frame from the physics step", Physics, [] { return AsTask(Wait::NextFrame()); }, 1, Update},
        {"next frame to the end of frame", Update, [] { return AsTask(Wait::NextFrame(End)); }, 1, End},
        {"three frames", Update, [] { return AsTask(Wait::Frames(3)); }, 3, Update},
        {"zero frames", Late, [] { return AsTask(Wait::Frames(0)); }, 0, Late},
    };
    // One physics step per frame.
    driver.SetFrameTime(0.02);
    // The frame count runs on from case to case, so only the difference between the two stamps is
    // compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stamp made, resumed;
        Task<void> task = WaitFrom(c.from, c.make, &made, &resumed);
        // The longest case needs four frames, one to reach its phase and three to wait.
        Step(5);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(resumed.frame - made.frame, c.frames);
        EXPECT_EQ(resumed.phase, c.phase);
    }
}

Task<void> Note(std::vector<std::string>* order, std::string name, int waitFrames, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // Each round parks a new wait, so with waitFrames 1 the coroutine goes to the back of the
        // queue again in every frame.
        co_await Wait::Frames(waitFrames);
        order->push_back(name + std::to_string(Time::FrameCount()));
    }
}

TEST_F(WaitTest, WaitsThatGoOnWaitingKeepTheirPlaceAheadOfThoseParkedDuringTheRun) {
    std::vector<std::string> order;
    Task<void> slow = Note(&order, "slow", 2, 1);
    Task<void> quick = Note(&order, "quick", 1, 2);
    Step(2);
    // In frame 2 both are due. slow has been parked since before frame 1, while quick parked its
    // second wait during that frame's run, so slow goes first.
    EXPECT_EQ(order, (std::vector<std::string>{"quick1", "slow2", "quick2"}));
}

TEST_F(WaitTest, ManyWaitsKeepTheirOrderAsTheQueuesGrow) {
    // Far more waits than a queue starts with: the waits that go on waiting (the odd ones, two frames) must still
    // come first in the next run, each group in the order it was parked.
    constexpr int Count = 40;
    std::vector<std::string> order;
    std::vector<Task<void>> tasks;
    // Even ones wait one frame twice and odd ones two frames once. Frame 1 resumes the evens,
    // which park again behind the odds, so frame 2 runs o1, o3 and so on before e0.
    for (int i = 0; i < Count; ++i)
        tasks.push_back(i % 2 ? Note(&order, "o" + std::to_string(i) + "@", 2, 1)
                              : Note(&order, "e" + std::to_string(i) + "@", 1, 2));
    std::vector<std::string> expected;
    for (int i = 0; i < Count; i += 2) expected.push_back("e" + std::to_string(i) + "@1");
    for (int i = 1; i < Count; i += 2) expected.push_back("o" + std::to_string(i) + "@2");
    for (int i = 0; i < Count; i += 2) expected.push_back("e" + std::to_string(i) + "@2");
    Step(3);
    EXPECT_EQ(order, expected);
    for (const auto& task : tasks) EXPECT_TRUE(task.IsDone());
    // Nothing may be left behind in the queue once the tasks are done.
    EXPECT_EQ(TaskScheduler::ParkedCount(Update), 0);
}

Task<void> NoteAfter(std::vector<std::string>* order, std::string name, double seconds) {
    co_await Wait::Delay(seconds);
    order->push_back(name + std::to_string(Time::FrameCount()));
}

TEST_F(WaitTest, DelaysThatComeDueInTheSameFrameResumeInTheOrderTheyWereMade) {
    driver.SetFrameTime(1.0 / 60);
    std::vector<std::string> order;
    // The first two are both over in frame 3, the longer one made first; the third is over in frame 2.
    Task<void> a = NoteAfter(&order, "a", 0.05);
    Task<void> b = NoteAfter(&order, "b", 0.04);
    Task<void> c = NoteAfter(&order, "c", 0.02);
    // A frame count is used here in place of a delay. Made last and due in frame 3 as well, it
    // comes after a and b, so the order holds across kinds of wait.
    Task<void> d = Note(&order, "d", 3, 1);
    Step(4);
    // At 1/60 second a frame, 0.05 takes 3 frames, 0.04 takes 2.4 and so ends in the third, and
    // 0.02 takes 1.2 and ends in the second.
    EXPECT_EQ(order, (std::vector<std::string>{"c2", "a3", "b3", "d3"}));
}

// Waits on `ct` (or one frame, without a token), notes where it ended, and cancels `cancel` if given.
Task<void> WaitThenNote(std::vector<std::string>* order, std::string name, CancellationToken ct,
                        CancellationSource* cancel) {
    try {
        // A default token can never be cancelled, so passing {} selects the one-frame wait.
        if (ct.CanBeCancelled()) {
            co_await Wait::Delay(100.0, ct);
        } else {
            co_await Wait::NextFrame();
        }
        order->push_back(name + std::to_string(Time::FrameCount()));
    } catch (const CancelledError&) {
        order->push_back(name + " cancelled " + std::to_string(Time::FrameCount()));
    }
    // Cancelling comes after the note, so the canceller's own entry precedes those of the waits it
    // ends.
    if (cancel) cancel->Cancel();
}

TEST_F(WaitTest, ACancelInsideARunEndsTheWaitsAheadOfTheCancellerInThatRunAndTheOthersInTheNext) {
    CancellationSource source;
    std::vector<std::string> order;
    Task<void> early = WaitThenNote(&order, "early", source.Token(), nullptr);
    Task<void> canceller = WaitThenNote(&order, "canceller", {}, &source);
    Task<void> late = WaitThenNote(&order, "late", source.Token(), nullptr);
    Task<void> marker = WaitThenNote(&order, "marker", {}, nullptr);
    Step(1);
    // early was polled before the canceller ran and was still waiting then, so it is missing here.
    // late is polled afterwards in the same run and sees the cancel; marker shows that the run
    // goes on normally.
    EXPECT_EQ(order, (std::vector<std::string>{"canceller1", "late cancelled 1", "marker1"}));
    Step(1);
    EXPECT_EQ(order.back(), "early cancelled 2");
    EXPECT_EQ(TaskScheduler::ParkedCount(Update), 0);
}

Task<void> LoopAtEndOfFrame(std::vector<int64_t>* frames, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // A yield made while the end of frame is running goes to the next frame, which keeps this
        // loop from spinning inside one run.
        co_await Wait::Yield(End);
        frames->push_back(Time::FrameCount());
    }
}

TEST_F(WaitTest, ALoopYieldingToTheEndOfFrameRunsOncePerFrameStartingWithTheCurrentOne) {
    Step(2);
    std::vector<int64_t> frames;
    Task<void> loop = LoopAtEndOfFrame(&frames, 3);
    Step(3);
    // Two frames have passed when the loop starts between frames, so the first end of frame it
    // meets is that of frame 3.
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
}

struct DelayCase {
    const char* name;
    double frameTime;
    float timeScale;
    bool unscaled;
    double seconds;
    FramePhase from;
    FramePhase phase;
    int frames;  // frames after the one the delay was made in; -1: not over after 200 frames
};

// There is no catch here on purpose of the stamps: a delay ended by cancellation leaves resumed
// untouched. The case is taken by value, as its fields are read after the first suspension.
Task<void> DelayFrom(DelayCase c, Stamp* made, Stamp* resumed) {
    co_await Wait::Yield(c.from);
    *made = Now();
    if (c.unscaled) {
        co_await Wait::DelayUnscaled(c.seconds, c.phase);
    } else {
        co_await Wait::Delay(c.seconds, c.phase);
    }
    *resumed = Now();
}

TEST_F(WaitTest, ADelayCountsFrameTimesFromTheFrameAfterItWasMade) {
    // 1/64 is exact in binary, so 0.25 seconds is exactly 16 frames, or 32 at half scale. Even a
    // zero delay takes one frame, because counting starts in the frame after the one it was made
    // in.
    const DelayCase cases[] = {
        {"scale 1", 1.0 / 64, 1.0f, false, 0.25, Update, Update, 16},
        {"scale 0.5", 1.0 / 64, 0.5f, false, 0.25, Update, Update, 32},
        {"scale 0", 1.0 / 64, 0.0f, false, 0.25, Update, Update, -1},
        {"unscaled under scale 0", 1.0 / 64, 0.0f, true, 0.25, Update, Update, 16},
        {"ends at the end of frame", 1.0 / 64, 1.0f, false, 0.25, Update, End, 16},
        {"a pause after a haptic at 60 frames a second", 1.0 / 60, 1.0f, false, 0.1, End, End, 6},
        {"shorter than a frame", 1.0 / 60, 1.0f, false, 0.001, Update, Update, 1},
        {"zero", 1.0 / 60, 1.0f, false, 0.0, Late, Late, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also cancels waits still parked, such as the delay under scale 0, which never
        // ends by itself and holds pointers to the stamps of its own pass.
        Runtime::Reset();
        driver.SetFrameTime(c.frameTime);
        Time::SetTimeScale(c.timeScale);
        Stamp made, resumed;
        Task<void> task = DelayFrom(c, &made, &resumed);
        // The first step only reaches the phase where the delay is made. With 16 frames it is made
        // in frame 1 and due in frame 17, so after 16 steps it must still be waiting.
        Step(c.frames < 0 ? 200 : c.frames);
        if (c.frames < 0) {
            EXPECT_FALSE(task.IsDone());
            continue;
        }
        ASSERT_FALSE(task.IsDone()) << "ended a frame early";
        Step(1);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(resumed.frame - made.frame, c.frames);
        EXPECT_EQ(resumed.phase, c.phase);
    }
}

TEST_F(WaitTest, ADelayAcceptsATimeSpan) {
    driver.SetFrameTime(1.0 / 64);
    Task<void> task = AsTask(Wait::Delay(TimeSpan::FromMilliseconds(125)));  // made between frames
    // 125 ms is 8 frames of 1/64 second. Made between frames, the delay counts the very next frame
    // as its first, so it is one short after seven.
    Step(7);
    EXPECT_FALSE(task.IsDone());
    Step(1);
    EXPECT_TRUE(task.IsDone());
}

Task<void> WaitForFlag(bool untilTrue, const bool* flag, std::vector<int64_t>* polls) {
    // The lambda keeps the pointer to the flag, so every poll reads its current value, and each
    // poll leaves its frame number as evidence.
    auto poll = [flag, polls, untilTrue] {
        polls->push_back(Time::FrameCount());
        return untilTrue ? *flag : !*flag;
    };
    if (untilTrue) {
        co_await Wait::Until(poll);
    } else {
        co_await Wait::While(poll);
    }
}

TEST_F(WaitTest, AConditionIsPolledOncePerRunFromTheFirstRunAfterTheWaitWasMade) {
    for (bool untilTrue : {true, false}) {
        SCOPED_TRACE(untilTrue ? "until" : "while");
        Runtime::Reset();
        bool flag = false;  // Until(flag) and While(!flag) both wait for it to turn true
        std::vector<int64_t> polls;
        Task<void> task = WaitForFlag(untilTrue, &flag, &polls);
        // Making the wait must not call the condition; the first call belongs to frame 1.
        EXPECT_TRUE(polls.empty());
        Step(3);
        flag = true;
        Step(2);
        EXPECT_TRUE(task.IsDone());
        // Frames 1 to 3 find the flag false and frame 4 ends the wait. Frame 5 also runs but must
        // not poll again.
        EXPECT_EQ(polls, (std::vector<int64_t>{1, 2, 3, 4}));
    }
}

TEST_F(WaitTest, AConditionThatThrowsEndsTheWaitWithItsFailure) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    Task<void> task = AsTask(Wait::Until([]() -> bool { throw std::runtime_error("sensor lost"); }));
    Step(1);
    ASSERT_EQ(task.Status(), TaskStatus::Failed);
    EXPECT_THROW(task.Result(), std::runtime_error);
}

struct CancelCase {
    const char* name;
    Task<void> (*make)(CancellationToken);
    int64_t frame;  // the wait is made and cancelled in the frame update of frame 1
    FramePhase phase;
};

// A wait parked for a phase later in frame 1 ends there, even if it was not yet due, as with the
// ten-second delay. Those polled in the frame update or the physics step have no poll left in
// frame 1 and end in frame 2.
const CancelCase kCancelCases[] = {
    {"yield",
     [](CancellationToken ct) {
         return AsTask(Wait::Yield({End, ct}));
     },
     1, End},
    {"next frame",
     [](CancellationToken ct) {
         return AsTask(Wait::NextFrame({Late, ct}));
     },
     1, Late},
    {"frames", [](CancellationToken ct) { return AsTask(Wait::Frames(50, ct)); }, 2, Update},
    {"delay",
     [](CancellationToken ct) {
         return AsTask(Wait::Delay(10.0, {AfterTweens, ct}));
     },
     1, AfterTweens},
    {"until", [](CancellationToken ct) { return AsTask(Wait::Until([] { return false; }, ct)); }, 2, Update},
    {"while",
     [](CancellationToken ct) {
         return AsTask(Wait::While([] { return true; }, {Physics, ct}));
     },
     2, Physics},
};

Task<void> WaitUnder(Task<void> (*make)(CancellationToken), CancellationToken ct, Stamp* ended) {
    co_await Wait::Yield(Update);  // made during the frame update
    try {
        co_await make(ct);
    } catch (const CancelledError&) {
        *ended = Now();
        // Rethrowing lets the task itself end as Cancelled, which the tests check beside the
        // stamp.
        throw;
    }
}

Task<void> CancelDuringUpdate(CancellationSource* source, const Stamp* ended, bool* endedInsideCancel) {
    co_await Wait::Yield(Update);
    // The stamp is read right after this call: had Cancel resumed the waiting coroutine inline, it
    // would already be filled in.
    source->Cancel();
    *endedInsideCancel = ended->frame != -1;
}

TEST_F(WaitTest, ACancelledWaitEndsAtItsNextPollAndNeverInsideCancel) {
    driver.SetFrameTime(0.02);  // one physics step per frame
    for (const auto& c : kCancelCases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        CancellationSource source;
        Stamp ended;
        // Starts as true so that the check below fails if the canceller never gets to run.
        bool endedInsideCancel = true;
        // This task has to be started before the canceller. Both resume in the same frame update,
        // and in the other order the token would be cancelled before the wait was made.
        Task<void> task = WaitUnder(c.make, source.Token(), &ended);
        Task<void> canceller = CancelDuringUpdate(&source, &ended, &endedInsideCancel);
        Step(3);
        EXPECT_FALSE(endedInsideCancel);
        EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
        EXPECT_EQ(ended, (Stamp{c.frame, c.phase}));
        task.Error();
    }
}

TEST_F(WaitTest, AWaitMadeWithACancelledTokenFailsAtOnce) {
    CancellationSource source;
    source.Cancel();
    for (const auto& c : kCancelCases) {
        SCOPED_TRACE(c.name);
        Task<void> task = c.make(source.Token());
        // No frame is stepped: the wait has to be over when the call returns, without being
        // parked.
        EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
        task.Error();
    }
}

TEST_F(WaitTest, TheWaitsOfADestroyedObjectUnwindInTheDestroyStepOfItsFrame) {
    Ref<SceneObject> box = SceneObject::Create("box");
    Stamp ended;
    Task<void> task =
        WaitUnder([](CancellationToken ct) { return AsTask(Wait::Delay(100.0, ct)); }, box->DestroyToken(), &ended);
    Step(2);
    // Destroying between frames does not end the wait yet; that takes the next frame.
    box->Destroy();
    EXPECT_FALSE(task.IsDone());
    Step(1);
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
    // The stamp shows the end of frame, although a delay without a given phase is polled in the
    // frame update.
    EXPECT_EQ(ended, (Stamp{Time::FrameCount(), End}));
    task.Error();
}

// A coroutine owned by hand, so a test can destroy its frame while it waits.
struct OwnedFrame {
    // The body starts inside the call and runs to its first wait. The final suspension keeps a
    // finished frame in place, so it is freed only by calling destroy on the handle.
    struct promise_type {
        OwnedFrame get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    // A plain copyable handle with no destructor: whoever holds it must destroy the frame, and
    // only once.
    std::coroutine_handle<promise_type> handle;
};

OwnedFrame WaitAndMark(bool* resumed) {
    co_await Wait::NextFrame();
    *resumed = true;
}

Task<void> DestroyFrame(OwnedFrame* frame) {
    co_await Wait::NextFrame();
    // When this runs, the other coroutine's wait is due next in the same run, so the scheduler has
    // to drop it while going through its queue.
    frame->handle.destroy();
}

TEST_F(WaitTest, AWaitWhoseFrameIsDestroyedLeavesTheSchedulerUnresumed) {
    // Destroyed between frames, and by a task resumed just before it in the same run.
    bool resumedBetween = false;
    OwnedFrame between = WaitAndMark(&resumedBetween);
    between.handle.destroy();

    bool resumedInRun = false;
    OwnedFrame victim;
    // Started before the victim, so it is resumed first. It gets a pointer to a still empty
    // victim, which is filled on the next line, before any frame runs.
    Task<void> destroyer = DestroyFrame(&victim);
    victim = WaitAndMark(&resumedInRun);
    Step(2);
    EXPECT_FALSE(resumedBetween);
    EXPECT_FALSE(resumedInRun);
    EXPECT_TRUE(destroyer.IsDone());
    EXPECT_EQ(TaskScheduler::ParkedCount(Update), 0);
}

Task<void> WaitForever(bool* unwound) {
    try {
        co_await Wait::Until([] { return false; });
    } catch (const CancelledError&) {
        *unwound = true;
        throw;
    }
}

TEST_F(WaitTest, AResetUnwindsEveryParkedWaitAsCancelled) {
    bool unwound = false;
    // No handle is left after Forget, so the reset has to find the coroutine through its parked
    // wait.
    WaitForever(&unwound).Forget();
    Step(1);
    Runtime::Reset();
    EXPECT_TRUE(unwound);
    EXPECT_EQ(TaskScheduler::ParkedCount(Update), 0);
    // The rethrown cancellation ends a forgotten task and must not be logged as a failure.
    EXPECT_TRUE(log.Lines(LogLevel::Exception).empty());
}

}  // namespace
