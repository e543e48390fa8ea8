/*
 * Runs the attribution and social providers against recording services, which write down the calls
 * they get as text for the tests to compare. A provider's start is a task that may need a frame to
 * complete, so the tests step frames between starting it and reading its status. The services must
 * be installed before a provider is started, and the development build override and the time scale
 * are global state that the tests change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AdjustSDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/FacebookSDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Support/KitTest.h"
#include "Services/Attribution/AttributionComponent.h"

namespace {

using Engine::TaskStatus;
using QuillfenTeamKo7::Integration::AdjustSDKProvider;
using QuillfenTeamKo7::Integration::AnalyticsGameEvent;
using QuillfenTeamKo7::Integration::FacebookSDKProvider;
using QuillfenTeamKo7::Integration::SDKParameter;

class AttributionAndSocialTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        services.Install();
    }
    void TearDown() override {
        // The override is static and would carry over into the next test; an empty value takes it
        // away.
        Engine::Application::SetDevelopmentBuildForTests(std::nullopt);
        KitTest::TearDown();
    }

    RecordingServices services;
};

TEST_F(AttributionAndSocialTest, TheAttributionStartsOnceOnItsOwnObjectAndAnswersAfterAFrame) {
    Engine::Application::SetDevelopmentBuildForTests(false);
    AdjustSDKProvider adjust;
    EXPECT_THROW(
        {
            try {
                adjust.GetAttributionNetwork();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Adjust is not initialized");
                // Thrown on so that the outer check sees the type, after the text was compared
                // here.
                throw;
            }
        },
        std::runtime_error);
    auto start = adjust.InitializeSDK({"token-a", "ios-a"}, {});
    // The service has been started, but the task completes only with the next frame.
    EXPECT_FALSE(start.IsDone());
    Step();
    EXPECT_EQ(start.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(services.Attribution->Recorder().Calls(),
              std::vector<std::string>{"Start(production, info, background)"});
    EXPECT_EQ(services.Attribution->LastConfig().AppToken, "token-a");
    auto object = Engine::SceneManager::PersistentScene().Find("Adjust");
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->GetComponent<Services::Attribution::AttributionComponent>());

    // Started but without a record yet, the provider answers with a fixed text instead of
    // throwing; once a record is there, its network name is given.
    EXPECT_EQ(adjust.GetAttributionNetwork(), "attribution_null");
    services.Attribution->Current = Services::Attribution::AttributionRecord{"Organic"};
    EXPECT_EQ(adjust.GetAttributionNetwork(), "Organic");

    // A second start takes the new settings and completes at once.
    auto again = adjust.InitializeSDK({"token-b", ""}, {});
    EXPECT_EQ(again.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(adjust.AppToken(), "token-b");
    // The new token is stored in the provider only: the service is not started again.
    EXPECT_EQ(services.Attribution->Recorder().Count("Start"), 1);

    adjust.LogEvent(AnalyticsGameEvent("purchase", AnalyticsGameEvent::Params{{"coins", int32_t{100}}}));
    EXPECT_EQ(services.Attribution->Recorder().Calls("TrackEvent"),
              std::vector<std::string>{"TrackEvent(purchase, coins=100)"});
}

// The whole call list is compared, so it also proves that the event logged before the start left
// no trace. The start is recorded inside InitializeSDK, without a frame.
TEST_F(AttributionAndSocialTest, ADevelopmentBuildStartsTheAttributionInTheSandbox) {
    Engine::Application::SetDevelopmentBuildForTests(true);
    AdjustSDKProvider adjust;
    adjust.LogEvent(AnalyticsGameEvent("before"));  // not started: nothing
    adjust.InitializeSDK({}, {}).Forget();
    EXPECT_EQ(services.Attribution->Recorder().Calls(),
              std::vector<std::string>{"Start(sandbox, verbose, background)"});
}

// The task keeps waiting over several frames. A failed report does not end it, so a later success
// still completes the start, and the app is activated once, after that success.
TEST_F(AttributionAndSocialTest, TheSocialPlatformActivatesTheAppOnceItReportsItsStart) {
    FacebookSDKProvider facebook;
    auto start = facebook.InitializeSDK({});
    Step(3);
    EXPECT_FALSE(start.IsDone());
    services.Social->FinishInitialize(false);  // a failed start: nothing happens
    Step();
    EXPECT_FALSE(facebook.IsInitialized());
    services.Social->FinishInitialize(true);
    Step();
    EXPECT_EQ(start.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(services.Social->Recorder().Calls(), (std::vector<std::string>{"Initialize", "ActivateApp"}));
}

TEST_F(AttributionAndSocialTest, ASocialPlatformStartedAlreadyIsNotStartedAgain) {
    // Set before the provider starts, so it finds the platform ready, skips Initialize and goes on
    // to activate the app.
    services.Social->bInitialized = true;
    FacebookSDKProvider facebook;
    auto start = facebook.InitializeSDK({});
    EXPECT_FALSE(start.IsDone());  // done at the first frame's check
    Step();
    EXPECT_EQ(start.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(services.Social->Recorder().Calls(), std::vector<std::string>{"ActivateApp"});
}

TEST_F(AttributionAndSocialTest, TheGameStandsStillWhileTheSocialPlatformCoversIt) {
    FacebookSDKProvider facebook;
    facebook.InitializeSDK({}).Forget();
    // Differs from both values expected below, so each of them must have been set by the
    // platform's callback.
    Engine::Time::SetTimeScale(0.5f);
    services.Social->HideGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // The argument tells whether the game is visible: false stops time, true sets the scale to 1
    // and not back to the earlier 0.5.
    services.Social->HideGame(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
