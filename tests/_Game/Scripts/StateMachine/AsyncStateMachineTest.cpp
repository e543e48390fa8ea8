/*
 * Drives a state machine in which each state is an asynchronous action whose result names the next
 * state. The fixture's actions record that they were entered and then wait on a gate, so a test
 * decides when an action returns and which state it picks. Begin starts the chain, ChangeState
 * replaces the running action from outside, and End stops it and makes a new Begin possible. Each
 * entry keeps the token it was given, which shows when the machine cancelled it. Errors inside a
 * running change are looked for in the log.
 */
#include "_Game/Scripts/StateMachine/AsyncStateMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Wait.h"
#include "_Game/Support/GameTest.h"

namespace {

using Engine::CancellationSource;
using Engine::CancellationToken;
using Engine::Task;
using Game::StateMachine::AsyncStateMachine;

enum class Tap { None, Idle, Press, Hold };

std::string_view ToString(Tap t) {
    switch (t) {
        case Tap::None:
            return "None";
        case Tap::Idle:
            return "Idle";
        case Tap::Press:
            return "Press";
        case Tap::Hold:
            return "Hold";
    }
    return "?";
}

// One entry of a state: the token it got and the gate the test opens to make its action return.
struct Entry {
    CancellationToken Token;
    Engine::CompletionSource<Tap> Gate;
};

// What the actions did, in order, and the latest entry of each state. The script owns the entries: when it
// goes, their gates end cancelled and every action still waiting unwinds.
struct Script {
    std::vector<std::string> Events;
    // Points into All. The entries are held by unique_ptr, so these pointers stay valid while that
    // vector grows.
    std::map<Tap, Entry*> Latest;
    std::vector<std::unique_ptr<Entry>> All;
};

// Runs up to the gate as soon as the machine calls it, so the entry and its "enter" line exist
// when Begin or ChangeState returns. The script has to outlive the wait.
Task<Tap> GatedAction(Script* script, Tap self, CancellationToken ct) {
    Entry* entry = script->All.emplace_back(std::make_unique<Entry>()).get();
    entry->Token = ct;
    script->Latest[self] = entry;
    script->Events.push_back(std::string("enter ") + std::string(ToString(self)));
    // Ignores its token on purpose: a superseded action that still returns must change nothing.
    const Tap next = co_await entry->Gate.GetTask();
    // Written for superseded actions too, so a test can tell an action that returned and was
    // ignored from one that never returned.
    script->Events.push_back(std::string("return ") + std::string(ToString(self)));
    co_return next;
}

class AsyncStateMachineTest : public GameTest {
protected:
    // The state is captured by value, since the loop variable is gone by the time the action runs.
    void Register(AsyncStateMachine<Tap>& machine, std::vector<Tap> states) {
        for (Tap s : states) {
            machine.RegisterAction(s, [this, s](CancellationToken ct) { return GatedAction(&script, s, ct); });
        }
    }
    // Throws if the state was never entered. Entering a state again replaces its entry here, so
    // fetch it anew after each change.
    Entry& Latest(Tap s) { return *script.Latest.at(s); }

    CancellationSource owner;
    // The machines are locals of the tests, so they are gone before the script cancels the gates
    // that are still open.
    Script script;
};

TEST_F(AsyncStateMachineTest, BeginEntersAtOnceAndTheResultIsEnteredInTheSameContinuation) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle, Tap::Press});
    machine.Begin(Tap::Idle);
    EXPECT_EQ(machine.State(), Tap::Idle);
    EXPECT_EQ(machine.PrevState(), Tap::None);
    EXPECT_EQ(script.Events, std::vector<std::string>{"enter Idle"});

    // Resumes Idle's action, which returns Press, and the machine follows that choice before this
    // call comes back.
    Latest(Tap::Idle).Gate.SetResult(Tap::Press);
    // Entered inside the call that finished Idle's action.
    EXPECT_EQ(script.Events, (std::vector<std::string>{"enter Idle", "return Idle", "enter Press"}));
    EXPECT_EQ(machine.State(), Tap::Press);
    EXPECT_EQ(machine.PrevState(), Tap::Idle);
    EXPECT_TRUE(Latest(Tap::Idle).Token.IsCancellationRequested()) << "a change cancels the state it leaves";
    EXPECT_FALSE(Latest(Tap::Press).Token.IsCancellationRequested());

    Latest(Tap::Press).Gate.SetResult(Tap::Idle);
    EXPECT_EQ(machine.State(), Tap::Idle);
    EXPECT_EQ(machine.PrevState(), Tap::Press);
}

TEST_F(AsyncStateMachineTest, BeginTwiceNeedsAnEndBetween) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle, Tap::Press});
    machine.Begin(Tap::Idle);
    // Moves on to Press first, so the refused Begin below is seen to leave the current state
    // alone.
    Latest(Tap::Idle).Gate.SetResult(Tap::Press);
    try {
        machine.Begin(Tap::Idle);
        ADD_FAILURE() << "second Begin accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Already started");
    }
    EXPECT_EQ(machine.State(), Tap::Press);

    // End also clears the history, so PrevState is None after the new Begin and not Press.
    machine.End();
    machine.Begin(Tap::Idle);
    EXPECT_EQ(machine.State(), Tap::Idle);
    EXPECT_EQ(machine.PrevState(), Tap::None);
}

TEST_F(AsyncStateMachineTest, BeginWithAnUnknownStateFailsQuietlyAndStaysStarted) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle});
    // The missing state is reported in the log and not thrown. The machine still counts as
    // started, which is why the next Begin throws until End is called.
    EXPECT_NO_THROW(machine.Begin(Tap::Hold));
    EXPECT_TRUE(log.Contains("State not found. state=Hold"));
    EXPECT_EQ(machine.State(), Tap::None);
    EXPECT_TRUE(script.Events.empty());
    EXPECT_THROW(machine.Begin(Tap::Idle), std::runtime_error);
    machine.End();
    machine.Begin(Tap::Idle);
    EXPECT_EQ(machine.State(), Tap::Idle);
}

TEST_F(AsyncStateMachineTest, ChangeStateSupersedesTheRunningAction) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle, Tap::Press, Tap::Hold});
    machine.Begin(Tap::Idle);
    // Idle's action is still waiting at its gate when Press takes over.
    machine.ChangeState(Tap::Press);
    EXPECT_TRUE(Latest(Tap::Idle).Token.IsCancellationRequested());
    EXPECT_EQ(machine.State(), Tap::Press);
    EXPECT_EQ(machine.PrevState(), Tap::Idle);

    // Idle's action ignored its token and returns after all: its choice is dropped.
    Latest(Tap::Idle).Gate.SetResult(Tap::Hold);
    EXPECT_EQ(machine.State(), Tap::Press);
    EXPECT_EQ(script.Events, (std::vector<std::string>{"enter Idle", "enter Press", "return Idle"}));
}

// End cancels the running action and resets both states to None at once, without waiting for the
// action to return. When Press later returns Idle, the event is recorded but Idle is not entered.
TEST_F(AsyncStateMachineTest, EndStopsTheRunningActionForGood) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle, Tap::Press});
    machine.Begin(Tap::Idle);
    Latest(Tap::Idle).Gate.SetResult(Tap::Press);
    machine.End();
    EXPECT_TRUE(Latest(Tap::Press).Token.IsCancellationRequested());
    EXPECT_EQ(machine.State(), Tap::None);
    EXPECT_EQ(machine.PrevState(), Tap::None);
    Latest(Tap::Press).Gate.SetResult(Tap::Idle);
    EXPECT_EQ(machine.State(), Tap::None);
    EXPECT_EQ(script.Events.back(), "return Press");
}

TEST_F(AsyncStateMachineTest, TheOwnersTokenStopsEveryLaterChange) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle, Tap::Press});
    machine.Begin(Tap::Idle);
    owner.Cancel();
    EXPECT_TRUE(Latest(Tap::Idle).Token.IsCancellationRequested());

    // The refusal is logged and not thrown. Idle stays the current state although its action has
    // been cancelled.
    machine.ChangeState(Tap::Press);
    EXPECT_TRUE(log.Contains("Already cancelled"));
    EXPECT_EQ(machine.State(), Tap::Idle);
    EXPECT_EQ(script.Events, std::vector<std::string>{"enter Idle"});

    // After End the empty token lets a change through, but the action starts already cancelled.
    machine.End();
    machine.Begin(Tap::Press);
    EXPECT_EQ(machine.State(), Tap::Press);
    // The token given to an action still follows the owner's, and that one stays cancelled across
    // End and Begin.
    EXPECT_TRUE(Latest(Tap::Press).Token.IsCancellationRequested());
}

TEST_F(AsyncStateMachineTest, AStateRegisteredWhileTheOldOneIsCancelledDoesNotDisturbTheChange) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle, Tap::Press});
    machine.Begin(Tap::Idle);
    // Leaving Idle adds the hold state on the spot, as a lazily built state would.
    auto addHold = Latest(Tap::Idle).Token.Register([this, &machine] { Register(machine, {Tap::Hold}); });
    // Idle's token is cancelled inside this call, so the callback adds Hold while the change to
    // Press is under way. The change must not depend on the set of states staying as it was when
    // it began.
    machine.ChangeState(Tap::Press);
    EXPECT_EQ(machine.State(), Tap::Press);
    EXPECT_EQ(script.Events, (std::vector<std::string>{"enter Idle", "enter Press"}));
    // Hold can be entered only if the registration made during the change took effect.
    Latest(Tap::Press).Gate.SetResult(Tap::Hold);
    EXPECT_EQ(machine.State(), Tap::Hold);
}

TEST_F(AsyncStateMachineTest, RegisteringAStateTwiceKeepsTheFirstAction) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle});
    try {
        // This action would finish at once with Press and record nothing, so the "enter Idle" line
        // below proves that the first one is still in place.
        machine.RegisterAction(Tap::Idle, [](CancellationToken) { return Task<Tap>::FromResult(Tap::Press); });
        ADD_FAILURE() << "second registration accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "State is already exists. state=Idle");
    }
    machine.Begin(Tap::Idle);
    EXPECT_EQ(script.Events, std::vector<std::string>{"enter Idle"});
}

TEST_F(AsyncStateMachineTest, AFailingActionEndsOnlyItsChange) {
    AsyncStateMachine<Tap> machine(owner.Token());
    Register(machine, {Tap::Idle});
    machine.RegisterAction(Tap::Press, [](CancellationToken) -> Task<Tap> {
        return Task<Tap>::FromFailure(std::make_exception_ptr(std::runtime_error("sensor lost")));
    });
    machine.Begin(Tap::Idle);
    // Press becomes current before its action is run, so the failure leaves it there. The error
    // ends up in the log and does not come out of SetResult.
    Latest(Tap::Idle).Gate.SetResult(Tap::Press);
    EXPECT_TRUE(log.Contains("sensor lost"));
    EXPECT_EQ(machine.State(), Tap::Press);
    // Still usable from outside.
    machine.ChangeState(Tap::Idle);
    EXPECT_EQ(machine.State(), Tap::Idle);
}

TEST_F(AsyncStateMachineTest, CancellationOfAnActionIsNotLogged) {
    AsyncStateMachine<Tap> machine(owner.Token());
    machine.RegisterAction(Tap::Idle, [](CancellationToken ct) -> Task<Tap> {
        // The inner coroutine gets the token as a parameter, which is copied into its frame. A
        // capture would live in the closure object, and that is gone once the call returns.
        return [](CancellationToken token) -> Task<Tap> {
            co_await Engine::Wait::NextFrame(token);
            co_return Tap::Idle;
        }(ct);
    });
    machine.Begin(Tap::Idle);
    owner.Cancel();
    // Runs on for two frames, so that a late end of the cancelled wait would still reach the log
    // before it is read.
    Step(2);
    EXPECT_TRUE(log.Entries().empty());
}

// Switches between Idle and Press. The counter and the list belong to the test and have to outlive
// the wait of the last hop.
Task<Tap> Bounce(int* hops, std::vector<Tap>* entered, Tap self, CancellationToken ct) {
    entered->push_back(self);
    // Most hops finish without suspending; only the last one waits.
    if (++*hops == 200000) co_await Engine::Wait::Frames(1000, ct);
    co_return self == Tap::Idle ? Tap::Press : Tap::Idle;
}

// Each action that finishes at once leads straight to the next. If each were entered from inside
// the one before it, 200000 of them would use up the stack, so the machine has to return to a loop
// between hops.
TEST_F(AsyncStateMachineTest, ActionsThatFinishAtOnceDoNotDeepenTheStack) {
    AsyncStateMachine<Tap> machine(owner.Token());
    int hops = 0;
    std::vector<Tap> entered;
    for (Tap s : {Tap::Idle, Tap::Press})
        machine.RegisterAction(s,
                               [&hops, &entered, s](CancellationToken ct) { return Bounce(&hops, &entered, s, ct); });
    machine.Begin(Tap::Idle);
    // All of it ran inside Begin, in order, and stopped in the state that suspended.
    EXPECT_EQ(hops, 200000);
    ASSERT_EQ(entered.size(), 200000u);
    EXPECT_EQ(entered[0], Tap::Idle);
    EXPECT_EQ(entered[1], Tap::Press);
    EXPECT_EQ(entered[2], Tap::Idle);
    // Idle takes the even indexes of the list and Press the odd ones, so the last entry, index
    // 199999, is Press.
    EXPECT_EQ(machine.State(), Tap::Press);
    EXPECT_EQ(machine.PrevState(), Tap::Idle);
    // The last action is still waiting. The counter and the list are declared after the machine
    // and are destroyed before it, so the wait is ended and given a step to unwind while they
    // still exist.
    machine.End();
    Step();
}

TEST_F(AsyncStateMachineTest, ContextIsKeptAndReadable) {
    struct Board {
        int Rows = 3;
    };
    // Five rows differ from the default of 3, so a board made anew instead of taken from the
    // argument would be noticed.
    AsyncStateMachine<Tap, Board> machine(owner.Token(), Board{5});
    EXPECT_EQ(machine.Context().Rows, 5);
    AsyncStateMachine<Tap> plain(owner.Token());
    EXPECT_EQ(plain.Context(), nullptr);
}

}  // namespace
