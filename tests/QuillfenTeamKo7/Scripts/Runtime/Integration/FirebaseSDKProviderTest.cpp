/*
 * Checks how a FirebaseSDKProvider gets from its start to readiness and what it does with calls
 * made in between. InitializeSDK begins a dependency check that ends on a worker; the main thread
 * picks up the result a frame later, switches the service on and sends what was held back. Until
 * then events wait in a bounded queue and user properties are remembered by name. The tests decide
 * when the check ends through FinishDependencyCheck, and a Step must follow before readiness can
 * be seen.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/FirebaseSDKProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AnalyticsGameEvent.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/EventQueue.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::TaskStatus;
using QuillfenTeamKo7::Integration::AnalyticsGameEvent;
using QuillfenTeamKo7::Integration::EventQueue;
using QuillfenTeamKo7::Integration::FirebaseSDKProvider;
using Params = AnalyticsGameEvent::Params;

// Gives each test a fresh provider over recording services. The task of a start is kept in a
// member so that a test can look at its status after later frames.
class FirebaseSDKProviderTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        services.Install();
    }

    Services::ServiceRecorder& MA() { return services.MobileAnalytics->Recorder(); }

    // Starts the provider and lets the check finish on its worker; the provider is ready a frame later.
    void MakeReady(bool analyticsEnabled = true) {
        start = provider.InitializeSDK(analyticsEnabled, {});
        services.MobileAnalytics->FinishDependencyCheck();
        Step();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // would still run on with an unready provider.
        ASSERT_EQ(start.Status(), TaskStatus::Succeeded);
        ASSERT_TRUE(provider.IsInitialized());
    }

    RecordingServices services;
    FirebaseSDKProvider provider;
    Engine::Task<void> start;
};

// The service may be touched only from the main thread, so the worker just leaves its result
// behind. The check ends here with UnavailableMissing to show that the result does not decide
// readiness.
TEST_F(FirebaseSDKProviderTest, TheWorkerOnlyReportsTheCheckAndTheMainThreadSwitchesTheServiceOn) {
    start = provider.InitializeSDK(false, {});
    Step(3);
    EXPECT_FALSE(provider.IsInitialized());
    services.MobileAnalytics->FinishDependencyCheck(Services::MobileAnalytics::DependencyStatus::UnavailableMissing);
    // The continuation has run on its worker, yet nothing changed on this side of it.
    EXPECT_FALSE(provider.IsInitialized());
    EXPECT_EQ(MA().Count("SetAnalyticsCollectionEnabled"), 0);
    Step();
    EXPECT_TRUE(provider.IsInitialized());  // whatever the check found
    EXPECT_EQ(start.Status(), TaskStatus::Succeeded);
    // The false is the argument of InitializeSDK, handed on only at readiness. The uncaught
    // exception setting follows it whatever that argument was.
    EXPECT_EQ(MA().Calls(), (std::vector<std::string>{"CheckAndFixDependencies", "SetAnalyticsCollectionEnabled(false)",
                                                      "SetReportUncaughtExceptionsAsFatal(true)"}));
    // The recorder notes the thread of each call, so a service call made from the worker's
    // continuation would fail here.
    for (const auto& e : MA().Entries()) EXPECT_TRUE(e.bMainThread) << e.Call;
}

TEST_F(FirebaseSDKProviderTest, EventsMadeBeforeReadinessAreKeptAsTheyWereAndSentInOrderAtReadiness) {
    start = provider.InitializeSDK(true, {});
    // The event and the test share this map through the pointer. Queuing must copy the values, or
    // the change to 99 below would show up in the event sent later.
    auto params = std::make_shared<Params>(Params{{"mode", std::string("Level")}, {"level", std::string("1")}});
    AnalyticsGameEvent first("level_start", params);
    provider.LogEvent(first);
    (*params)[1].second = std::string("99");  // the caller changes its map afterwards
    provider.LogEvent(AnalyticsGameEvent("level_failed", Params{{"reason", std::string("StockFull")}}));
    provider.LogEvent(AnalyticsGameEvent(""));  // queued like any other, dropped when sent
    EXPECT_EQ(MA().Count("LogEvent"), 0);
    // The nameless event takes a place in the queue as well: three are queued, two are sent, and
    // the queue still ends empty.
    EXPECT_EQ(provider.QueuedEventCount(), 3u);

    services.MobileAnalytics->FinishDependencyCheck();
    Step();
    EXPECT_EQ(MA().Calls("LogEvent"), (std::vector<std::string>{"LogEvent(level_start, mode=Level, level=1)",
                                                                "LogEvent(level_failed, reason=StockFull)"}));
    EXPECT_EQ(provider.QueuedEventCount(), 0u);
}

// A full queue gives up its oldest entry for each new one. 256 + 5 events are logged, e0 to e260,
// so e0 to e4 are lost and e5 is the first one sent. The warning comes once, not once for each
// dropped event.
TEST_F(FirebaseSDKProviderTest, TheQueueKeepsTheNewestEventsWhenTheServiceNeverComes) {
    // This test never looks at how the start ended, so the task is let go.
    provider.InitializeSDK(true, {}).Forget();
    const int extra = 5;
    for (int i = 0; i < static_cast<int>(EventQueue::MaxCount) + extra; ++i)
        provider.LogEvent(AnalyticsGameEvent("e" + std::to_string(i)));
    EXPECT_EQ(provider.QueuedEventCount(), EventQueue::MaxCount);
    EXPECT_EQ(log.Count("the oldest of 256 are dropped"), 1);
    services.MobileAnalytics->FinishDependencyCheck();
    Step();
    const auto sent = MA().Calls("LogEvent");
    ASSERT_EQ(sent.size(), EventQueue::MaxCount);
    EXPECT_EQ(sent.front(), "LogEvent(e5)");
    EXPECT_EQ(sent.back(), "LogEvent(e260)");
}

// The service receives whole numbers, doubles and texts. Both integer widths arrive as int64, a
// float is widened to double, and a bool becomes the text "True". The recorder marks whole numbers
// with an i, which tells the number 12i from a text 12.
TEST_F(FirebaseSDKProviderTest, ParametersReachTheServiceTypedByTheirValues) {
    MakeReady();
    provider.LogEvent(AnalyticsGameEvent("level_complete", Params{{"mode", std::string("Level")},
                                                                  {"level", std::string("7")},
                                                                  {"star_rating", int32_t{1}},
                                                                  {"time", int32_t{12}}}));
    EXPECT_EQ(MA().Calls("LogEvent").back(), "LogEvent(level_complete, mode=Level, level=7, star_rating=1i, time=12i)");
    provider.LogEvent(AnalyticsGameEvent(
        "mixed",
        Params{{"big", int64_t{1} << 40}, {"half", 0.5f}, {"third", 1.0 / 3}, {"on", true}, {"", int32_t{3}}}));
    const auto params = services.MobileAnalytics->LastParameters();
    ASSERT_EQ(params.size(), 4u);  // the unnamed one is skipped
    EXPECT_EQ(std::get<int64_t>(params[0].Value), int64_t{1} << 40);
    EXPECT_EQ(std::get<double>(params[1].Value), 0.5);
    EXPECT_EQ(std::get<double>(params[2].Value), 1.0 / 3);
    EXPECT_EQ(std::get<std::string>(params[3].Value), "True");

    provider.LogEvent(AnalyticsGameEvent("no_params"));
    provider.LogEvent(AnalyticsGameEvent("", Params{{"a", std::string("b")}}));
    // The last recorded call is still no_params, because an event without a name is dropped even
    // when it has parameters.
    EXPECT_EQ(MA().Calls("LogEvent").back(), "LogEvent(no_params)");
    provider.CompleteNum(3);
    EXPECT_EQ(MA().Calls("LogEvent").back(), "LogEvent(complete_num, num=3i)");
}

// Only the latest value of a property matters, so ab_pattern is sent once, as B. The collection
// switch is not remembered: the false given too early is lost and the true given to InitializeSDK
// is what reaches the service.
TEST_F(FirebaseSDKProviderTest, UserPropertiesAskedForBeforeReadinessAreSetAtReadiness) {
    start = provider.InitializeSDK(true, {});
    provider.SetUserProperty("ab_pattern", "A");
    provider.SetUserProperty("install_version", "1.0.0");
    provider.SetUserProperty("ab_pattern", "B");
    provider.SetAnalyticsCollectionEnabled(false);  // not ready: nothing
    EXPECT_EQ(log.Count("Firebase is not initialized"), 3);
    EXPECT_EQ(MA().Count("SetUserProperty"), 0);
    services.MobileAnalytics->FinishDependencyCheck();
    Step();
    EXPECT_EQ(MA().Calls("SetUserProperty"),
              (std::vector<std::string>{"SetUserProperty(ab_pattern, B)", "SetUserProperty(install_version, 1.0.0)"}));
    EXPECT_EQ(MA().Calls("SetAnalyticsCollectionEnabled"),
              std::vector<std::string>{"SetAnalyticsCollectionEnabled(true)"});
    provider.SetUserProperty("level", "3");
    EXPECT_EQ(MA().Calls("SetUserProperty").back(), "SetUserProperty(level, 3)");
}

// Cancelling ends the caller's wait but not the check itself. Its late result must not make the
// provider ready, since the start that asked for it was given up. Events logged meanwhile stay
// queued and go out with the next successful start.
TEST_F(FirebaseSDKProviderTest, AStartGivenUpBeforeTheCheckEndsLeavesItUnreadyAndTheNextStartWaitsForTheSameCheck) {
    Engine::CancellationSource cancel;
    start = provider.InitializeSDK(true, cancel.Token());
    cancel.Cancel();
    Step();
    EXPECT_EQ(start.Status(), TaskStatus::Cancelled);
    services.MobileAnalytics->FinishDependencyCheck();
    Step(3);
    EXPECT_FALSE(provider.IsInitialized());
    provider.LogEvent(AnalyticsGameEvent("later"));
    EXPECT_EQ(provider.QueuedEventCount(), 1u);

    auto again = provider.InitializeSDK(true, {});
    Step();
    EXPECT_EQ(again.Status(), TaskStatus::Succeeded);
    // The second start uses the check that the first one began, which has finished by now, so one
    // frame is enough and the service is not asked again.
    EXPECT_EQ(MA().Count("CheckAndFixDependencies"), 1);
    EXPECT_EQ(MA().Calls("LogEvent"), std::vector<std::string>{"LogEvent(later)"});

    // A cancelled token ends a start at once.
    Engine::CancellationSource cancelled;
    cancelled.Cancel();
    // No Step is needed here, and the token counts even though the provider is already initialized
    // by this point.
    EXPECT_EQ(provider.InitializeSDK(true, cancelled.Token()).Status(), TaskStatus::Cancelled);
}

// The text starts with the name and the number of parameters, then has one line for each parameter
// in the order given; without parameters only the first line remains. TextOf writes a bool with a
// capital letter, the same form that the service receives.
TEST_F(FirebaseSDKProviderTest, AnEventDescribesItselfForTheLog) {
    AnalyticsGameEvent e("level_start", Params{{"mode", std::string("Level")}, {"level", std::string("7")}});
    EXPECT_EQ(e.ToLogString(),
              "Sending event 'level_start' - EventParams (2)\nParam 'mode' (value: Level))\nParam 'level' (value: 7))");
    EXPECT_EQ(AnalyticsGameEvent("x").ToLogString(), "Sending event 'x' - EventParams (0)");
    EXPECT_EQ(AnalyticsGameEvent::TextOf(2.5f), "2.5");
    EXPECT_EQ(AnalyticsGameEvent::TextOf(false), "False");
}

}  // namespace
