/*
 * Drives a state machine whose states are entered and left through tasks, and checks what runs, in
 * which order, and what stays current when a step is held open or fails. The fixture registers a
 * probe for Title and one for Play. The probes and the transition callbacks write to one shared
 * event list, which a test takes and compares after each step. Gates keep an exit, a transition or
 * an enter unfinished so that the machine can be looked at halfway through a change. Refused
 * requests show up as thrown runtime errors, while failures inside a running change are looked for
 * in the log.
 */
#include "_Game/Scripts/SimpleStateMachineAsync.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "Engine/Async/CompletionSource.h"
#include "_Game/Support/GameTest.h"

namespace {

using Engine::CancellationSource;
using Engine::CancellationToken;
using Engine::Task;
using Game::SimpleStateMachineAsync;
using Events = std::vector<std::string>;

enum class Mode { None, Title, Play, Pause };

std::string_view ToString(Mode m) {
    switch (m) {
        case Mode::None:
            return "None";
        case Mode::Title:
            return "Title";
        case Mode::Play:
            return "Play";
        case Mode::Pause:
            return "Pause";
    }
    return "?";
}

// Takes the gate by value, so the coroutine frame keeps its own copy while it waits. Copies share
// one completion: the tests call SetResult on theirs and this wait ends. Without a gate the task
// finishes without suspending.
Task<void> Gated(std::optional<Engine::CompletionSource<>> gate) {
    if (gate) co_await gate->GetTask();
}

// A state that writes down every call it gets; its enter or exit can be held open by a gate, or made to fail.
class ProbeState : public Game::IStateAsync {
public:
    ProbeState(std::string name, Events* events) : _name(std::move(name)), _events(events) {}

    // Read at the moment of the call, so a gate has to be set before the change that should stop
    // at it.
    std::optional<Engine::CompletionSource<>> EnterGate, ExitGate;
    bool FailEnter = false;

    // The call is written down before the failure is decided, so a failed enter still leaves its
    // "enter" line. The error travels inside the returned task and is not thrown by the call
    // itself.
    Task<void> EnterAsync(CancellationToken) override {
        _events->push_back("enter " + _name);
        if (FailEnter) return Task<void>::FromFailure(std::make_exception_ptr(std::runtime_error("enter broke")));
        return Gated(EnterGate);
    }
    void Tick(float dt) override { _events->push_back(fmt::format("tick {} {}", _name, dt)); }
    void FixedTick(float dt) override { _events->push_back(fmt::format("fixed {} {}", _name, dt)); }
    Task<void> ExitAsync(CancellationToken) override {
        _events->push_back("exit " + _name);
        return Gated(ExitGate);
    }

private:
    std::string _name;
    // Not owned. It points at the fixture's list, which has to outlive the probe.
    Events* _events;
};

class SimpleStateMachineAsyncTest : public GameTest {
protected:
    // Only Title and Play get a state here. None and Pause stay unregistered, so a test can add
    // them itself or use Pause as a missing target.
    void SetUp() override {
        GameTest::SetUp();
        for (Mode m : {Mode::Title, Mode::Play}) {
            probes[m] = std::make_shared<ProbeState>(std::string(ToString(m)), &events);
            machine.RegisterState(m, probes[m]);
        }
    }
    // The line is written before the gate is awaited, so it marks the start of the transition and
    // not its end. A pair can be registered once only, since a second registration throws.
    void Transit(Mode from, Mode to, std::optional<Engine::CompletionSource<>> gate = std::nullopt) {
        machine.RegisterTransitionAction(from, to, [this, from, to, gate](CancellationToken) {
            events.push_back(fmt::format("transit {}>{}", ToString(from), ToString(to)));
            return Gated(gate);
        });
    }
    // Leaves the list empty, so the next comparison sees only what happened since this call.
    Events Take() { return std::exchange(events, {}); }
    // Returns the message so that a test can compare the whole text. A call that does not throw
    // gives "(no error)", which then shows up as a plain mismatch. Exceptions of other types pass
    // through and fail the test.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Declared before the probes and the machine, so it is destroyed after them; both hold ways to
    // write into it.
    Events events;
    std::map<Mode, std::shared_ptr<ProbeState>> probes;
    CancellationSource owner;
    // Built from the owner's token, so the owner has to be declared above it.
    SimpleStateMachineAsync<Mode> machine{owner.Token()};
};

TEST_F(SimpleStateMachineAsyncTest, ChangesExitThenTransitThenEnterInOrder) {
    Transit(Mode::None, Mode::Title);
    Transit(Mode::Title, Mode::Play);
    Transit(Mode::Play, Mode::Play);
    struct Case {
        Mode To;
        Events Expected;
        Mode Prev;
    };
    const Case cases[] = {
        // The first change has nothing to leave, so no transition runs even for a registered pair.
        {Mode::Title, {"enter Title"}, Mode::None},
        {Mode::Play, {"exit Title", "transit Title>Play", "enter Play"}, Mode::Title},
        // A transition belongs to its ordered pair only.
        {Mode::Title, {"exit Play", "enter Title"}, Mode::Play},
        {Mode::Play, {"exit Title", "transit Title>Play", "enter Play"}, Mode::Title},
        // The same state is left and entered again.
        {Mode::Play, {"exit Play", "transit Play>Play", "enter Play"}, Mode::Play},
    };
    // All cases run on one machine, and each starts in the state the one before it left. Their
    // order is therefore part of the test: the third case leaves Play only because the second
    // entered it.
    for (const auto& c : cases) {
        machine.ChangeState(c.To);
        EXPECT_EQ(Take(), c.Expected) << ToString(c.To);
        EXPECT_EQ(machine.State(), c.To);
        EXPECT_EQ(machine.PrevState(), c.Prev);
    }
}

TEST_F(SimpleStateMachineAsyncTest, TicksReachTheCurrentStateOnly) {
    machine.Tick(0.5f);
    machine.FixedTick(0.02f);
    EXPECT_TRUE(Take().empty());
    machine.ChangeState(Mode::Title);
    // Drops the "enter Title" line so that only the ticks are compared.
    Take();
    machine.Tick(0.5f);
    machine.FixedTick(0.02f);
    EXPECT_EQ(Take(), (Events{"tick Title 0.5", "fixed Title 0.02"}));
}

// Stops one change at its exit, its transition and its enter in turn. Title stays the reported
// state until the transition has finished, yet it gets no ticks once its exit has begun. Play
// becomes current before its enter completes and is ticked from then on.
TEST_F(SimpleStateMachineAsyncTest, NoStateIsTickedWhileLeavingAndTheNewOneIsWhileEntering) {
    Engine::CompletionSource<> exitGate, transitGate, enterGate;
    probes[Mode::Title]->ExitGate = exitGate;
    probes[Mode::Play]->EnterGate = enterGate;
    Transit(Mode::Title, Mode::Play, transitGate);
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Play);
    // The second change is now waiting in Title's exit, so its transition has not started.
    EXPECT_EQ(Take(), (Events{"enter Title", "exit Title"}));
    machine.Tick(1);
    machine.FixedTick(1);
    exitGate.SetResult();
    machine.Tick(2);
    machine.FixedTick(2);
    EXPECT_EQ(Take(), Events{"transit Title>Play"});
    EXPECT_EQ(machine.State(), Mode::Title);
    // Finishing the gate resumes the change inside this call: Play is current on the next line,
    // with no tick in between.
    transitGate.SetResult();
    EXPECT_EQ(machine.State(), Mode::Play);
    machine.Tick(3);
    machine.FixedTick(3);
    EXPECT_EQ(Take(), (Events{"enter Play", "tick Play 3", "fixed Play 3"}));
    enterGate.SetResult();
}

// A state registered with a null object is a known target, unlike an unregistered one: the change
// to it succeeds and Pause becomes current. Ticks then have nothing to reach.
TEST_F(SimpleStateMachineAsyncTest, AnEmptyStateObjectIsEnteredWithoutAnyCall) {
    machine.RegisterState(Mode::Pause, nullptr);
    // Registered only to show that it is skipped when Pause is left.
    Transit(Mode::Pause, Mode::Title);
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Pause);
    EXPECT_EQ(Take(), (Events{"enter Title", "exit Title"}));
    EXPECT_EQ(machine.State(), Mode::Pause);
    machine.Tick(1);
    machine.FixedTick(1);
    // Leaving it runs no exit and no transition.
    machine.ChangeState(Mode::Title);
    EXPECT_EQ(Take(), Events{"enter Title"});
}

TEST_F(SimpleStateMachineAsyncTest, ActionStatesRunTheirCallbacksAndSkipEmptyOnes) {
    machine.RegisterAction(Mode::Pause, nullptr, nullptr, nullptr, nullptr);
    // The callbacks are passed in the order enter, tick, exit, fixed tick.
    machine.RegisterAction(
        Mode::None,
        [this](CancellationToken) {
            events.push_back("enter None");
            return Task<void>::Completed();
        },
        [this](float dt) { events.push_back(fmt::format("tick None {}", dt)); },
        [this](CancellationToken) {
            events.push_back("exit None");
            return Task<void>::Completed();
        },
        [this](float dt) { events.push_back(fmt::format("fixed None {}", dt)); });
    // Pause has four empty callbacks, so entering, ticking and leaving it add nothing. That is why
    // the list expected at the end begins with "enter None".
    machine.ChangeState(Mode::Pause);
    machine.Tick(1);
    machine.FixedTick(1);
    EXPECT_EQ(machine.State(), Mode::Pause);
    machine.ChangeState(Mode::None);
    machine.Tick(2);
    machine.FixedTick(3);
    machine.ChangeState(Mode::Title);
    EXPECT_EQ(Take(), (Events{"enter None", "tick None 2", "fixed None 3", "exit None", "enter Title"}));
}

// Both ways of registering a state share one set of keys, and so do both ways of registering a
// transition. The second attempts pass null, so if one of them had replaced the first, its line
// would be absent from the final run.
TEST_F(SimpleStateMachineAsyncTest, RegisteringTwiceThrowsAndKeepsTheFirst) {
    Transit(Mode::Title, Mode::Play);
    EXPECT_EQ(ErrorOf([&] { machine.RegisterState(Mode::Title, nullptr); }), "State is already exists. state=Title");
    EXPECT_EQ(ErrorOf([&] { machine.RegisterAction(Mode::Play, nullptr, nullptr, nullptr, nullptr); }),
              "State is already exists. state=Play");
    EXPECT_EQ(ErrorOf([&] { machine.RegisterTransition(Mode::Title, Mode::Play, nullptr); }),
              "Transition is already exists. fromState=Title, toState=Play");
    EXPECT_EQ(ErrorOf([&] { machine.RegisterTransitionAction(Mode::Title, Mode::Play, nullptr); }),
              "Transition is already exists. fromState=Title, toState=Play");
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Play);
    EXPECT_EQ(Take(), (Events{"enter Title", "exit Title", "transit Title>Play", "enter Play"}));
}

TEST_F(SimpleStateMachineAsyncTest, AReservationWaitsForTheNextTickAndRefusesAnother) {
    machine.ChangeState(Mode::Title);
    // Passing false reserves the change instead of starting it. Until it has run, both immediate
    // and reserved requests are refused.
    machine.ChangeState(Mode::Play, false);
    EXPECT_EQ(ErrorOf([&] { machine.ChangeState(Mode::Title); }),
              "Can not Change State. Duplicate request. NewState=Title, ReservedState=Play, CurState=Title");
    EXPECT_EQ(ErrorOf([&] { machine.ChangeState(Mode::Title, false); }),
              "Can not Change State. Duplicate request. NewState=Title, ReservedState=Play, CurState=Title");
    EXPECT_EQ(Take(), Events{"enter Title"});
    machine.Tick(0.25f);
    // The reserved change runs first, then the tick reaches the state it entered.
    EXPECT_EQ(Take(), (Events{"exit Title", "enter Play", "tick Play 0.25"}));
    // The reservation was used up by the tick before, so this one only ticks.
    machine.Tick(0.25f);
    EXPECT_EQ(Take(), Events{"tick Play 0.25"});
}

TEST_F(SimpleStateMachineAsyncTest, AReservationMadeDuringAChangeStartsAtTheFirstTickAfterIt) {
    Engine::CompletionSource<> enterGate;
    probes[Mode::Play]->EnterGate = enterGate;
    machine.ChangeState(Mode::Title);
    // Play's enter is held by the gate, so this change is still unfinished when the next line
    // reserves another. The reservation is accepted all the same.
    machine.ChangeState(Mode::Play);
    machine.ChangeState(Mode::Title, false);
    // Play is already current and gets this tick, while the reservation keeps waiting behind the
    // unfinished change.
    machine.Tick(1);
    EXPECT_EQ(machine.State(), Mode::Play);
    // Completing the change does not start the reserved one; that takes the next Tick.
    enterGate.SetResult();
    EXPECT_EQ(machine.State(), Mode::Play);
    machine.Tick(2);
    EXPECT_EQ(machine.State(), Mode::Title);
    EXPECT_EQ(Take(), (Events{"enter Title", "exit Title", "enter Play", "tick Play 1", "exit Play", "enter Title",
                              "tick Title 2"}));
}

TEST_F(SimpleStateMachineAsyncTest, ACancelledMachineRefusesChangesAndStopsTicking) {
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Play, false);
    owner.Cancel();
    // A reservation is also pending here, but the cancellation is reported first.
    EXPECT_EQ(ErrorOf([&] { machine.ChangeState(Mode::Play); }), "Already cancelled");
    // This Tick neither starts the reserved change nor reaches Title. FixedTick still does, which
    // gives the "fixed Title 2" line.
    machine.Tick(1);
    machine.FixedTick(2);
    EXPECT_EQ(Take(), (Events{"enter Title", "fixed Title 2"}));
    EXPECT_EQ(machine.State(), Mode::Title);
}

// The target is looked up only after the old state's exit and the transition have run. The error
// goes to the log instead of the caller, and State and PrevState keep their values. Title has been
// left by then, so it gets no more ticks.
TEST_F(SimpleStateMachineAsyncTest, AnUnknownTargetIsFoundMissingAfterLeavingTheOldState) {
    Transit(Mode::Title, Mode::Pause);
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Pause);
    EXPECT_EQ(Take(), (Events{"enter Title", "exit Title", "transit Title>Pause"}));
    EXPECT_TRUE(log.Contains("State not found. state=Pause"));
    EXPECT_EQ(machine.State(), Mode::Title);
    EXPECT_EQ(machine.PrevState(), Mode::None);
    machine.Tick(1);
    machine.FixedTick(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SimpleStateMachineAsyncTest, AFailedChangeDoesNotBlockLaterReservations) {
    struct Case {
        const char* Name;
        std::function<void()> Fail;
    };
    const Case cases[] = {
        {"missing state", [this] { machine.ChangeState(Mode::Pause); }},
        {"enter fails",
         [this] {
             probes[Mode::Play]->FailEnter = true;
             machine.ChangeState(Mode::Play);
             // The failure has already happened inside ChangeState, so the flag can be reset for
             // later enters.
             probes[Mode::Play]->FailEnter = false;
         }},
    };
    for (const auto& c : cases) {
        machine.ChangeState(Mode::Title);
        c.Fail();
        machine.ChangeState(Mode::Title, false);
        machine.Tick(1);
        EXPECT_EQ(machine.State(), Mode::Title) << c.Name;
        // Only the last event is compared, because the lines before it differ between the two
        // cases.
        EXPECT_EQ(Take().back(), "tick Title 1") << c.Name;
    }
    EXPECT_TRUE(log.Contains("enter broke"));
}

// The new state becomes current before its enter is awaited, so a failing enter is not rolled
// back: Play stays current and is ticked.
TEST_F(SimpleStateMachineAsyncTest, AFailedEnterLeavesTheNewStateCurrent) {
    probes[Mode::Play]->FailEnter = true;
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Play);
    EXPECT_EQ(machine.State(), Mode::Play);
    EXPECT_EQ(machine.PrevState(), Mode::Title);
    machine.Tick(1);
    EXPECT_EQ(Take().back(), "tick Play 1");
}

// The null callback is accepted at registration and fails only when the change reaches it, after
// Title's exit and before Play's enter.
TEST_F(SimpleStateMachineAsyncTest, AMissingTransitionCallbackFailsTheChange) {
    machine.RegisterTransitionAction(Mode::Title, Mode::Play, nullptr);
    machine.ChangeState(Mode::Title);
    machine.ChangeState(Mode::Play);
    EXPECT_EQ(Take(), (Events{"enter Title", "exit Title"}));
    EXPECT_EQ(machine.State(), Mode::Title);
    EXPECT_FALSE(log.Entries().empty());
}

}  // namespace
