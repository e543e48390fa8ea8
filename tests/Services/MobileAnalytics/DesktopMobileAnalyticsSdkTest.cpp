/*
 * Checks the desktop mobile analytics library: its dependency check, which answers on a worker
 * thread, and its log of events and user properties. The check's outcome is set by the service
 * switch, which has to be in place before the check is asked for. Events and properties go to the
 * service log only while collection is on, and those sent while it is off are dropped, not kept
 * for later.
 */
#include "Services/MobileAnalytics/DesktopMobileAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Services/Shared/ServiceLog.h"
#include "Services/Shared/ServiceRecorder.h"
#include "Services/Shared/ServiceSwitches.h"
#include "Services/Support/ServicesTest.h"

namespace {

using namespace Services::MobileAnalytics;
using Services::ServiceLog;

class DesktopMobileAnalyticsSdkTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        sdk = std::make_shared<DesktopMobileAnalyticsSdk>();
    }

    std::shared_ptr<DesktopMobileAnalyticsSdk> sdk;
};

TEST_F(DesktopMobileAnalyticsSdkTest, TheCheckFinishesOnAWorkerThreadWithWhatItsSwitchSays) {
    struct Case {
        Services::StartMode Mode;
        bool bFinishes;
        DependencyStatus Status;
    };
    const Case cases[] = {
        {Services::StartMode::Normal, true, DependencyStatus::Available},
        {Services::StartMode::Fail, true, DependencyStatus::UnavailableMissing},
        {Services::StartMode::Never, false, DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        Engine::Runtime::Reset();
        Services::ServiceSwitches::Set("mobile-analytics", {c.Mode});
        auto check = std::make_shared<DesktopMobileAnalyticsSdk>();
        // Atomic, because the continuation writes them from a worker thread. The starting values
        // of onMain and status differ from what a finished check must leave, so a continuation
        // that did not set them would be noticed.
        std::atomic<int> calls{0};
        std::atomic<bool> onMain{true};
        std::atomic<DependencyStatus> status{DependencyStatus::UnavailableOther};
        check->CheckAndFixDependencies([&](DependencyStatus s) {
            onMain = Services::IsMainThread();
            status = s;
            // Counted last, so that a count of 1 means the thread and the status are already
            // stored.
            ++calls;
        });
        Step(3);  // by then a check that finishes has run its continuation
        // The continuation refers to the locals of this loop round, so the workers must be done
        // before the round ends and the values are read.
        check->JoinWorkers();
        EXPECT_EQ(calls.load(), c.bFinishes ? 1 : 0) << static_cast<int>(c.Mode);
        // A check that never finishes has no status to compare, so the one in its row plays no
        // part.
        if (!c.bFinishes) continue;
        EXPECT_FALSE(onMain.load());
        EXPECT_EQ(status.load(), c.Status);
    }
}

TEST_F(DesktopMobileAnalyticsSdkTest, EventsAndPropertiesAreWrittenWhileCollectionIsOnWithTheirTypes) {
    sdk->LogEvent("level_complete", {{"mode", std::string("Level")}, {"time", int64_t{12}}, {"ratio", 0.5}});
    sdk->SetUserProperty("ab_pattern", "B");
    sdk->SetAnalyticsCollectionEnabled(false);
    sdk->LogEvent("dropped");
    sdk->SetUserProperty("dropped", "x");
    sdk->SetAnalyticsCollectionEnabled(true);
    sdk->LogEvent("level_start");
    const auto lines = ServiceLog::Read("mobile-analytics");
    // The five lines are the event, the property, both switches of collection and the last event.
    // Turning collection off is itself written, and the two "dropped" calls leave no line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].dump(), R"({"event":"level_complete","parameters":{"mode":"Level","time":12,"ratio":0.5}})");
    EXPECT_EQ(lines[1].dump(), R"({"user_property":"ab_pattern","value":"B"})");
    EXPECT_EQ(lines[2].dump(), R"({"call":"set_analytics_collection_enabled","enabled":false})");
    // Without parameters the field is left out, not written as an empty object.
    EXPECT_EQ(lines[4].dump(), R"({"event":"level_start"})");
}

}  // namespace
