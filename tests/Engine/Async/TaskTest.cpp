/*
 * Checks how coroutine tasks start, resume, fail and are dropped, and how a completion source ends
 * the tasks it gave out. The small coroutines await a gate, a CompletionSource made by the test,
 * so the test picks the moment of resumption by calling SetResult. They write what they saw
 * through pointers into the test body's locals, which must therefore outlive them. Failures that
 * nobody observed are looked for in the fixture's log.
 */
#include "Engine/Async/Task.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/UnobservedFailure.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

class TaskTest : public EngineTest {};

// A cancellation of a kind of its own, as game code may raise.
class LevelClosedError : public CancelledError {
public:
    LevelClosedError() : CancelledError("level closed") {}
};

// The gate is copied into the coroutine frame and survives the suspension there, while steps stays
// a plain pointer to the caller's vector.
Task<int> StepsAround(std::vector<std::string>* steps, CompletionSource<int> gate) {
    steps->push_back("body starts");
    int value = co_await gate.GetTask();
    steps->push_back("body resumes");
    co_return value + 1;
}

// Taking inner by value makes this coroutine's frame its owner, so the caller need not keep the
// inner task alive.
Task<void> AwaitAndNote(std::vector<std::string>* steps, Task<int> inner) {
    int value = co_await std::move(inner);
    steps->push_back("outer got " + std::to_string(value));
}

TEST_F(TaskTest, BodyRunsToItsFirstSuspensionInsideTheCallAndResumesInlineWhenTheAwaitedTaskEnds) {
    std::vector<std::string> steps;
    CompletionSource<int> gate;
    Task<void> outer = AwaitAndNote(&steps, StepsAround(&steps, gate));
    // The inner body ran up to its gate during the call, and the outer one then stopped at
    // awaiting it, so only the first note exists.
    EXPECT_EQ(steps, std::vector<std::string>{"body starts"});
    EXPECT_FALSE(outer.IsDone());

    gate.SetResult(41);
    steps.push_back("after SetResult");
    // The value 41 becomes 42 in the inner body. "after SetResult" comes last because both
    // coroutines resume inside the SetResult call, innermost first, and not from a queue.
    EXPECT_EQ(steps, (std::vector<std::string>{"body starts", "body resumes", "outer got 42", "after SetResult"}));
    EXPECT_EQ(outer.Status(), TaskStatus::Succeeded);
}

Task<int> Immediate(int value) { co_return value; }

Task<long> SumOfFinishedTasks(int count) {
    long sum = 0;
    // Each awaited task has ended before co_await looks at it. If every such await nested a
    // resumption on the stack, a large count would overflow it.
    for (int i = 0; i < count; ++i) sum += co_await Immediate(1);
    co_return sum;
}

TEST_F(TaskTest, AMillionAwaitsOfFinishedTasksRunWithoutDeepeningTheStack) {
    Task<long> sum = SumOfFinishedTasks(1'000'000);
    ASSERT_TRUE(sum.IsDone());
    EXPECT_EQ(sum.Result(), 1'000'000);
}

// Waiting at the gate before throwing lets a test place the failure before or after the task is
// forgotten, awaited or read.
Task<void> Throwing(std::exception_ptr error, CompletionSource<> gate) {
    co_await gate.GetTask();
    std::rethrow_exception(error);
}

struct ForgetCase {
    const char* name;
    std::exception_ptr error;
    bool failsBeforeForget;  // the task has already failed when it is forgotten (or dropped)
    bool logged;
};

TEST_F(TaskTest, ForgottenFailuresAreLoggedAndCancellationsAreNot) {
    const ForgetCase cases[] = {
        {"failure after forget", std::make_exception_ptr(std::runtime_error("box lid stuck")), false, true},
        {"failure before forget", std::make_exception_ptr(std::runtime_error("box lid stuck")), true, true},
        {"cancellation", std::make_exception_ptr(CancelledError()), false, false},
        {"derived cancellation", std::make_exception_ptr(LevelClosedError()), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        CompletionSource<> gate;
        Task<void> task = Throwing(c.error, gate);
        // In these cases the gate is set again below; the second SetResult has no effect, because
        // a source keeps its first outcome.
        if (c.failsBeforeForget) gate.SetResult();
        task.Forget();
        // Forget gives up the handle even while the body is still waiting at the gate.
        EXPECT_FALSE(task.IsValid());
        gate.SetResult();
        EXPECT_EQ(log.Contains("box lid stuck"), c.logged);
        // The count catches a failure logged twice, and for the cancellations it rules out an
        // exception line with any other text.
        EXPECT_EQ(log.Lines(LogLevel::Exception).size(), c.logged ? 1u : 0u);
    }
}

Task<void> Rethrows(Task<void> inner) { co_await std::move(inner); }

TEST_F(TaskTest, AFailureIsReportedOnceByWhoeverIsLastToHoldIt) {
    // Awaited: the awaiting task owns the failure now, and its own dropping reports it once.
    {
        CompletionSource<> gate;
        Task<void> outer = Rethrows(Throwing(std::make_exception_ptr(std::runtime_error("shelf missing")), gate));
        gate.SetResult();
        EXPECT_EQ(outer.Status(), TaskStatus::Failed);
        // The failure is still held by outer here. It is logged only when the block ends and outer
        // is dropped unread.
        EXPECT_FALSE(log.Contains("shelf missing"));
    }
    EXPECT_EQ(log.Count("shelf missing"), 1);

    // Read through Result(): observed, nothing reported.
    log.Clear();
    {
        CompletionSource<> gate;
        Task<void> task = Throwing(std::make_exception_ptr(std::runtime_error("shelf missing")), gate);
        gate.SetResult();
        EXPECT_THROW(task.Result(), std::runtime_error);
    }
    EXPECT_FALSE(log.Contains("shelf missing"));
}

TEST_F(TaskTest, TheUnobservedFailureHandlerCanBeReplaced) {
    std::vector<std::string> seen;
    // The handler refers to the local vector, so it has to be taken out again before the test
    // returns.
    UnobservedFailure::SetHandler([&seen](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            seen.push_back(ex.what());
        }
    });
    Task<void>::FromFailure(std::make_exception_ptr(std::runtime_error("save failed"))).Forget();
    Task<void>::FromCancelled().Forget();
    UnobservedFailure::SetHandler(nullptr);
    // Cancellations reach a replaced handler too, unlike the default behaviour, which leaves them
    // out of the log.
    EXPECT_EQ(seen, (std::vector<std::string>{"save failed", "The operation was cancelled."}));
    EXPECT_TRUE(log.Entries().empty());
}

// The task is awaited through a pointer and not moved from, so several coroutines can try to await
// the same one. Each call awaits it once.
Task<void> AwaitTwice(Task<int>* shared, std::vector<int>* got) { got->push_back(co_await *shared); }

TEST_F(TaskTest, AFinishedTaskCanBeAwaitedAgainButARunningOneHasOneAwaiter) {
    CompletionSource<int> gate;
    std::vector<std::string> steps;
    Task<int> shared = StepsAround(&steps, gate);
    std::vector<int> got;
    Task<void> first = AwaitTwice(&shared, &got);
    // The shared task is still running and already has first as its awaiter. The refusal is thrown
    // inside this coroutine, so it fails second and leaves first waiting undisturbed.
    Task<void> second = AwaitTwice(&shared, &got);
    EXPECT_EQ(second.Status(), TaskStatus::Failed);
    EXPECT_THROW(second.Result(), std::logic_error);

    gate.SetResult(6);
    Task<void> third = AwaitTwice(&shared, &got);
    // 6 + 1 gives 7 twice: first adds it inside SetResult, third at once, since the task has ended
    // by then.
    EXPECT_EQ(got, (std::vector<int>{7, 7}));
    EXPECT_EQ(first.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(third.Status(), TaskStatus::Succeeded);
}

Task<void> CountDown(int* left, CompletionSource<> gate) {
    co_await gate.GetTask();
    --*left;
}

TEST_F(TaskTest, ADroppedRunningTaskRunsOnAndFreesItself) {
    CompletionSource<> gate;
    int left = 2;
    // One task is forgotten and the other dropped by its scope, both while waiting at the gate.
    // Each must still take one off left, from 2 to 0.
    CountDown(&left, gate).Forget();
    { Task<void> dropped = CountDown(&left, gate); }
    gate.SetResult();
    EXPECT_EQ(left, 0);
}

struct SourceCase {
    const char* name;
    void (*finish)(CompletionSource<int>&);
    TaskStatus status;
};

TEST_F(TaskTest, ACompletionSourceFinishesEveryTaskItHandedOutOnce) {
    const SourceCase cases[] = {
        {"result", [](CompletionSource<int>& s) { s.SetResult(5); }, TaskStatus::Succeeded},
        {"failure",
         [](CompletionSource<int>& s) { s.SetFailure(std::make_exception_ptr(std::runtime_error("no coins"))); },
         TaskStatus::Failed},
        {"cancelled", [](CompletionSource<int>& s) { s.SetCancelled(); }, TaskStatus::Cancelled},
        {"derived cancellation",
         [](CompletionSource<int>& s) { s.SetFailure(std::make_exception_ptr(LevelClosedError())); },
         TaskStatus::Cancelled},
        {"dropped unfinished", [](CompletionSource<int>& s) { s = CompletionSource<int>(); }, TaskStatus::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompletionSource<int> source;
        Task<int> before = source.GetTask();
        Task<int> alsoBefore = source.GetTask();
        // In the "dropped unfinished" case this replaces the source, and losing the old one
        // cancels its tasks. The SetResult(99) below then goes to the new source, which has handed
        // out nothing.
        c.finish(source);
        EXPECT_EQ(before.Status(), c.status);
        EXPECT_EQ(alsoBefore.Status(), c.status);
        // Whatever finished it first stays.
        source.SetResult(99);
        if (c.status == TaskStatus::Succeeded) {
            EXPECT_EQ(before.Result(), 5);
        } else {
            EXPECT_NE(before.Error(), nullptr);
            alsoBefore.Error();
        }
    }
}

}  // namespace
