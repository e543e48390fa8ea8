/*
 * Races hand-finished tasks through AsyncTaskHelper::WhenAnyWithCancellation and checks who won,
 * with what value, how the race ended and whether the other contestants' tokens were cancelled. A
 * Racer supplies a task function; the race calls it with a token, the coroutine parks on the
 * Racer's gate, and the test then opens, fails or cancels that gate. No frame is stepped here, so
 * the outcomes have to be in place as soon as the finishing or cancelling call returns. The
 * fixture's caller source stands for the code that started the race. Racers must outlive the use
 * of their functions, which hold only a raw pointer to the Racer's state.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/AsyncTaskHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Engine/Async/CompletionSource.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::CancellationSource;
using Engine::CancellationToken;
using Engine::Task;
using Engine::TaskStatus;
using QuillfenTeamKo7::AsyncTaskHelper;

// One contestant: the test finishes it by hand. One that honours its token ends cancelled inside the cancel
// call; one that does not keeps running until the test finishes it, or until the racer goes away (its gate then
// ends cancelled and the task unwinds).
template <class T>
class Racer {
public:
    // Shared by the Racer, which writes the gate, and its coroutine, which waits on it. It lives
    // on the heap, so its address stays the same if the Racer object is moved.
    struct State {
        Engine::CompletionSource<T> Gate;
        CancellationToken Token;
        Engine::CancellationRegistration Registration;
        bool HonourToken = true;
        bool Called = false;
        std::vector<std::string>* Order = nullptr;
        std::string Name;
    };

    // Only the pointer to the order list is kept, so the list has to live until the function has
    // been called. Racers that share a list record the order in which the race called them.
    explicit Racer(std::string name = "", std::vector<std::string>* order = nullptr, bool honourToken = true)
        : _s(std::make_shared<State>()) {
        _s->Name = std::move(name);
        _s->Order = order;
        _s->HonourToken = honourToken;
    }

    // The task function handed to the race.
    auto Func() const {
        // Captures the raw pointer, so neither this function nor the running coroutine keeps the
        // state alive. A shared pointer held by the waiting coroutine would stop the gate from
        // going away with the Racer.
        return [s = _s.get()](CancellationToken ct) { return Run(s, std::move(ct)); };
    }

    // U is deduced from the argument: Finish("level 12") on a Racer<std::string> passes a const
    // char* and leaves the conversion to SetResult. Being a template also keeps a parameter of
    // type void from being formed for Racer<void>.
    template <class U = T>
    requires(!std::is_void_v<U>) void Finish(U value) { _s->Gate.SetResult(std::move(value)); }
    // May come before the race starts: the gate is then already done and the coroutine runs
    // through its co_await to the end when it is called.
    void Finish() requires std::is_void_v<T> { _s->Gate.SetResult(); }
    void Fail(const char* what) { _s->Gate.SetFailure(std::make_exception_ptr(std::runtime_error(what))); }
    void CancelItself() { _s->Gate.SetCancelled(); }

    bool Called() const { return _s->Called; }
    // Says something about a race only once the function was called; until then Token is the
    // default one and not the race's.
    bool TokenCancelled() const { return _s->Token.IsCancellationRequested(); }

private:
    // The state comes in as a parameter and is therefore copied into the coroutine frame. A
    // coroutine lambda would read its capture from the closure, which may be gone by the time the
    // gate opens.
    static Task<T> Run(State* s, CancellationToken ct) {
        s->Called = true;
        s->Token = ct;
        if (s->Order) s->Order->push_back(s->Name);
        if (s->HonourToken) s->Registration = ct.Register([s] { s->Gate.SetCancelled(); });
        if constexpr (std::is_void_v<T>) {
            co_await s->Gate.GetTask();
        } else {
            co_return co_await s->Gate.GetTask();
        }
    }

    std::shared_ptr<State> _s;
};

// Relies on Result rethrowing the stored failure. "(none)" means that Result returned normally, so
// a race that wrongly succeeded shows up as a text mismatch.
std::string ErrorText(const Task<int>& t) {
    try {
        t.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(none)";
}

class AsyncTaskHelperTest : public KitTest {
protected:
    CancellationSource caller;
};

// The untyped race yields the winner's position in the argument list, so b gives 1.
TEST_F(AsyncTaskHelperTest, UntypedRaceReportsTheFirstToFinishAndCancelsTheOther) {
    Racer<void> a, b;
    auto race = AsyncTaskHelper::WhenAnyWithCancellation(a.Func(), b.Func(), caller.Token());
    EXPECT_TRUE(a.Called() && b.Called());
    EXPECT_FALSE(race.IsDone());
    EXPECT_FALSE(a.TokenCancelled());
    b.Finish();
    ASSERT_EQ(race.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(race.Result(), 1);
    EXPECT_TRUE(a.TokenCancelled());
    // The callers own token is untouched.
    EXPECT_FALSE(caller.IsCancellationRequested());
}

// The gates are opened before the functions are called, so the race is decided on return. With
// both done the answer is 0, by argument order; with only the second done it is 1.
TEST_F(AsyncTaskHelperTest, AmongTasksAlreadyDoneTheFirstInOrderWins) {
    struct Case {
        bool FirstDone, SecondDone;
        int Winner;
    };
    for (const Case& c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 0}}) {
        Racer<void> a, b;
        if (c.FirstDone) a.Finish();
        if (c.SecondDone) b.Finish();
        auto race = AsyncTaskHelper::WhenAnyWithCancellation(a.Func(), b.Func(), caller.Token());
        ASSERT_TRUE(race.IsDone());
        EXPECT_EQ(race.Result(), c.Winner);
    }
}

// The default has the same shape as some real wins: 0 is also the index of the first task, and
// {false, 0} is also what a win of the right side gives. Code that must tell them apart has to ask
// its own token.
TEST_F(AsyncTaskHelperTest, ACallerCancellingDuringTheRaceGetsTheDefaultResult) {
    Racer<void> a, b;
    auto untyped = AsyncTaskHelper::WhenAnyWithCancellation(a.Func(), b.Func(), caller.Token());
    Racer<int> l;
    Racer<void> r;
    auto leftRight = AsyncTaskHelper::WhenAnyWithCancellation(l.Func(), r.Func(), caller.Token());
    Racer<std::string> s1, s2, s3;
    auto oneType = AsyncTaskHelper::WhenAnyWithCancellation(s1.Func(), s2.Func(), s3.Func(), caller.Token());
    Racer<int> m1;
    Racer<std::string> m2;
    auto manyTypes = AsyncTaskHelper::WhenAnyWithCancellation(m1.Func(), m2.Func(), caller.Token());

    // One cancel ends four races of different result shapes, and they count as succeeded, not
    // cancelled.
    caller.Cancel();
    ASSERT_EQ(untyped.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(untyped.Result(), 0);
    ASSERT_EQ(leftRight.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(leftRight.Result(), (std::pair<bool, int>{false, 0}));
    ASSERT_EQ(oneType.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(oneType.Result(), (std::pair<int, std::string>{0, ""}));
    ASSERT_EQ(manyTypes.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(manyTypes.Result(), (std::tuple<int, int, std::string>{0, 0, ""}));
}

TEST_F(AsyncTaskHelperTest, AnAlreadyCancelledCallerStillCallsEveryFunctionInOrder) {
    caller.Cancel();
    std::vector<std::string> order;
    Racer<void> a("a", &order), b("b", &order);
    auto honoured = AsyncTaskHelper::WhenAnyWithCancellation(a.Func(), b.Func(), caller.Token());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(a.TokenCancelled() && b.TokenCancelled());
    ASSERT_EQ(honoured.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(honoured.Result(), 0);

    // A task that ignores the token and is first to finish still wins.
    Racer<int> slow("slow", nullptr, false), done("done", nullptr, false);
    // Finished before the race begins, while slow stays open. The cancelled caller does not
    // replace this value with the default, so the result is {1, 42}.
    done.Finish(42);
    auto ignored = AsyncTaskHelper::WhenAnyWithCancellation(slow.Func(), done.Func(), caller.Token());
    ASSERT_TRUE(ignored.IsDone());
    EXPECT_EQ(ignored.Result(), (std::pair<int, int>{1, 42}));
}

// The first racer ignores its token and is still running when the second function throws. The
// third name is missing from the list because its function is never called.
TEST_F(AsyncTaskHelperTest, AFunctionThatThrowsOnACancelledTokenStopsTheCallsAndGivesTheDefault) {
    caller.Cancel();
    std::vector<std::string> order;
    Racer<int> first("first", &order, false), third("third", &order);
    // Not a coroutine: the exception leaves the call itself. With a co_return in the body it would
    // be stored in the returned task instead, and the race would see a finished task rather than a
    // throwing function.
    auto throwing = [&order](CancellationToken ct) -> Task<int> {
        order.push_back("second");
        ct.ThrowIfCancellationRequested();
        return Task<int>::FromResult(1);
    };
    auto race = AsyncTaskHelper::WhenAnyWithCancellation(first.Func(), throwing, third.Func(), caller.Token());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(race.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(race.Result(), (std::pair<int, int>{0, 0}));
    // The race is over, but this task is still parked on its gate; finishing it lets the coroutine
    // run to its end.
    first.Finish(7);
}

// The caller's token is not cancelled here, so the cancellation belongs to the winner and is
// passed on, where a cancelled caller would have got the default result.
TEST_F(AsyncTaskHelperTest, AWinnerCancelledOnItsOwnEndsTheRaceCancelled) {
    Racer<void> a, b;
    auto race = AsyncTaskHelper::WhenAnyWithCancellation(a.Func(), b.Func(), caller.Token());
    b.CancelItself();
    EXPECT_EQ(race.Status(), TaskStatus::Cancelled);
    EXPECT_THROW(race.Result(), Engine::CancelledError);
    // Only a successful race cancels the others.
    EXPECT_FALSE(a.TokenCancelled());
    a.Finish();
}

// The exception leaves the call before there is a second task. As the caller is not cancelled, it
// becomes the failure of the race and not a default result.
TEST_F(AsyncTaskHelperTest, AThrowingFunctionFailsTheRaceAndLeavesStartedTasksRunning) {
    Racer<void> first;
    auto broken = [](CancellationToken) -> Task<void> { throw std::runtime_error("no level file"); };
    auto race = AsyncTaskHelper::WhenAnyWithCancellation(first.Func(), broken, caller.Token());
    ASSERT_EQ(race.Status(), TaskStatus::Failed);
    EXPECT_EQ(ErrorText(race), "no level file");
    EXPECT_TRUE(first.Called());
    EXPECT_FALSE(first.TokenCancelled());
    // The task left running is still reached by the caller's token.
    caller.Cancel();
    EXPECT_TRUE(first.TokenCancelled());
}

TEST_F(AsyncTaskHelperTest, AFailedWinnerFailsTheRaceAndLateLosersChangeNothing) {
    Racer<void> a, b;
    auto failed = AsyncTaskHelper::WhenAnyWithCancellation(a.Func(), b.Func(), caller.Token());
    a.Fail("download broke");
    ASSERT_EQ(failed.Status(), TaskStatus::Failed);
    EXPECT_EQ(ErrorText(failed), "download broke");
    EXPECT_FALSE(b.TokenCancelled());
    // The loser's token was left alone, so b really succeeds here; the race keeps the failure it
    // already has.
    b.Finish();
    EXPECT_EQ(ErrorText(failed), "download broke");

    Racer<void> c, d;
    auto won = AsyncTaskHelper::WhenAnyWithCancellation(c.Func(), d.Func(), caller.Token());
    c.Finish();
    d.Fail("too late");  // d honours its token: it already ended cancelled, so this changes nothing
    EXPECT_EQ(won.Result(), 0);
    EXPECT_FALSE(log.Contains("too late"));
}

// The left racers ignore their tokens so that a losing one can still deliver a value. If late
// honoured its token, its gate would already be cancelled when "ignored" arrives, and the check
// that a late value is dropped would prove nothing.
TEST_F(AsyncTaskHelperTest, LeftRightRaceGivesTheLeftValueOrFalse) {
    Racer<std::string> left("left", nullptr, false);
    Racer<void> right;
    auto leftWins = AsyncTaskHelper::WhenAnyWithCancellation(left.Func(), right.Func(), caller.Token());
    left.Finish("level 12");
    EXPECT_EQ(leftWins.Result(), (std::pair<bool, std::string>{true, "level 12"}));
    EXPECT_TRUE(right.TokenCancelled());

    Racer<std::string> late("late", nullptr, false);
    Racer<void> back;
    auto rightWins = AsyncTaskHelper::WhenAnyWithCancellation(late.Func(), back.Func(), caller.Token());
    back.Finish();
    late.Finish("ignored");
    EXPECT_EQ(rightWins.Result(), (std::pair<bool, std::string>{false, ""}));
}

// Spreads the array into N separate function arguments, followed by the token. The racers come by
// reference because the caller has to keep them alive while the race runs.
template <std::size_t N>
Task<std::pair<int, int>> RaceInts(std::array<Racer<int>, N>& racers, CancellationToken ct) {
    return std::apply([&](auto&... r) { return AsyncTaskHelper::WhenAnyWithCancellation(r.Func()..., ct); }, racers);
}

TEST_F(AsyncTaskHelperTest, OneValueTypeRacesFromTwoToFifteen) {
    std::array<Racer<int>, 2> two;
    auto raceTwo = RaceInts(two, caller.Token());
    two[1].Finish(20);
    EXPECT_EQ(raceTwo.Result(), (std::pair<int, int>{1, 20}));

    std::array<Racer<int>, 15> fifteen;
    auto raceFifteen = RaceInts(fifteen, caller.Token());
    // Racer 14 wins with 140, which cancels racer 3 through its token, so the 30 below comes too
    // late to count.
    fifteen[14].Finish(140);
    fifteen[3].Finish(30);
    EXPECT_EQ(raceFifteen.Result(), (std::pair<int, int>{14, 140}));
    // The loop takes in the winner as well: its token is cancelled together with those of the
    // losers.
    for (const auto& r : fifteen) EXPECT_TRUE(r.TokenCancelled());
}

// Slot 0 of the tuple is the winner's index and slot k + 1 belongs to task k. The string task has
// index 1, so its value sits in slot 2 and the other slots keep their defaults.
TEST_F(AsyncTaskHelperTest, ManyValueTypesHoldOnlyTheWinnersValue) {
    Racer<int> i;
    Racer<std::string> s;
    Racer<double> d;
    auto three = AsyncTaskHelper::WhenAnyWithCancellation(i.Func(), s.Func(), d.Func(), caller.Token());
    s.Finish("box full");
    EXPECT_EQ(three.Result(), (std::tuple<int, int, std::string, double>{1, 0, "box full", 0.0}));

    std::array<Racer<int>, 14> ints;
    Racer<std::string> last;
    auto fifteen = std::apply(
        [&](auto&... r) { return AsyncTaskHelper::WhenAnyWithCancellation(r.Func()..., last.Func(), caller.Token()); },
        ints);
    // Index 2 puts the 5 into slot 3. With fourteen numbers and one string the tuple has sixteen
    // slots, the string being slot 15.
    ints[2].Finish(5);
    const auto result = fifteen.Result();
    EXPECT_EQ(std::get<0>(result), 2);
    EXPECT_EQ(std::get<3>(result), 5);
    EXPECT_EQ(std::get<1>(result), 0);
    EXPECT_EQ(std::get<14>(result), 0);
    EXPECT_EQ(std::get<15>(result), "");
    EXPECT_TRUE(last.TokenCancelled());
}

}  // namespace
