/*
 * Runs the whole start of SDKProvider against recording services and checks its order, the launch
 * data it stores, its time limits, cancellation and the remote configuration updates that follow.
 * RunStart begins Initialize and advances frame by frame while AnswerStarts reports success for
 * the services asked so far; tests that need a silent service run their own loop. The hub is a
 * single shared instance and the stored settings outlive a start. A test that starts more than
 * once therefore either builds on that state or resets it and installs new recording services
 * first.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/DateTime.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/PrefsWrapper.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/RecordingServices.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::DateTime;
using Engine::StoredSettings;
using Engine::TaskStatus;
using Engine::TimeSpan;
using Game::PrefsWrapper;
using QuillfenTeamKo7::Integration::SDKParameterMissingError;
using QuillfenTeamKo7::Integration::SDKProvider;

class SDKProviderTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        services.Install();
    }
    void TearDown() override {
        // Clock and assets folder are static settings that a test may have changed. They are
        // handed back here and not in the tests, because TearDown also runs after an ASSERT has
        // left a test early.
        DateTime::SetUtcClock({});
        Engine::Application::SetAssetsDirectory({});
        KitTest::TearDown();
    }

    // Fetches the instance anew each time, since ResetInstance may have replaced it; do not keep
    // the reference across a reset.
    SDKProvider& Hub() { return SDKProvider::Instance(); }

    // Starts the hub and runs frames, the services answering as they are asked, until the start ends.
    TaskStatus RunStart(bool answer = true, Engine::CancellationToken token = {}, int maxFrames = 2000) {
        // The task stays in the fixture so that a test can still ask it for its error after
        // RunStart has returned.
        start = Hub().Initialize(false, token);
        // The bound keeps a start that hangs from blocking the test run. At 1/60 s a frame, 2000
        // frames are about 33 s, more than the three service limits of 10 s together.
        for (int i = 0; i < maxFrames && !start.IsDone(); ++i) {
            // Answers come before the frame runs, so a service asked to start in one frame reports
            // ahead of the next.
            if (answer) services.AnswerStarts();
            Step();
        }
        return start.Status();
    }

    // Hooks that write their name into `raised`.
    void HookAll() {
        Hub().OnStartAmazonInitializing = [this] { raised.push_back("Amazon"); };
        Hub().OnStartMaxInitializing = [this] { raised.push_back("Max"); };
        Hub().OnStartAdjustInitializing = [this] { raised.push_back("Adjust"); };
        Hub().OnStartFacebookInitializing = [this] { raised.push_back("Facebook"); };
        Hub().OnStartByteBrewInitializing = [this] { raised.push_back("ByteBrew"); };
        Hub().OnStartFirebaseInitializing = [this] { raised.push_back("Firebase"); };
        Hub().OnStartGDPRInitializing = [this] { raised.push_back("GDPR"); };
    }

    // An assets folder whose Resource folder holds only `files` (name, text).
    void UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto root = dataDir / "assets";
        // The Resource folder is made even for an empty list, so that case has a folder without
        // settings and not a missing folder.
        std::filesystem::create_directories(root / "Resource");
        for (const auto& [name, text] : files) std::ofstream(root / "Resource" / name) << text;
        Engine::Application::SetAssetsDirectory(root);
    }

    RecordingServices services;
    Engine::Task<void> start;
    std::vector<std::string> raised;
};

// Half past eleven at night in UTC is already the next morning nine hours east: the local stamp and the UTC
// stamps must each come from their own clock.
TEST_F(SDKProviderTest, FirstLaunchWritesTheInstallStampsFromTheirOwnClocksAndLaterLaunchesOnlyCount) {
    // 23:30 plus nine hours is 08:30 on 1 January 2027, hence 2027010108 for the local stamp,
    // while the UTC stamps stay at 2026123123 and 20261231.
    DateTime::SetUtcClock([] { return DateTime(2026, 12, 31, 23, 30); }, TimeSpan::FromHours(9));
    ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
    EXPECT_EQ(PrefsWrapper::GetInstallLocalTime(), "2027010108");
    EXPECT_EQ(PrefsWrapper::GetInstallTime(), "2026123123");
    EXPECT_EQ(PrefsWrapper::GetInstallDate(), "20261231");
    EXPECT_EQ(PrefsWrapper::GetInstallVersion(), Engine::Application::Version());
    EXPECT_EQ(PrefsWrapper::GetStartCount(), 1);

    // The next launches, later: the stamps stay, the counter grows. A stamp cleared meanwhile is written anew,
    // on its own.
    for (int launch = 2; launch <= 3; ++launch) {
        StoredSettings::Reset();  // as after a restart: what the last launch saved is read back
        // A new hub is needed for every launch: one that has completed its start returns at once
        // from Initialize and would not count.
        SDKProvider::ResetInstance();
        services = RecordingServices();
        services.Install();
        DateTime::SetUtcClock([] { return DateTime(2027, 3, 4, 5, 6); }, TimeSpan::FromHours(-5));
        // This must follow the settings reset above, which would otherwise bring the saved stamp
        // back.
        if (launch == 3) PrefsWrapper::SetInstallTime("");
        ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
        EXPECT_EQ(PrefsWrapper::GetStartCount(), launch);
        EXPECT_EQ(PrefsWrapper::GetInstallLocalTime(), "2027010108");
        // Launch 3 writes 05:06 UTC as hour 05. The local clock, five hours behind, would have
        // given hour 00, so the rewritten stamp is seen to come from UTC.
        EXPECT_EQ(PrefsWrapper::GetInstallTime(), launch == 3 ? "2027030405" : "2026123123");
        EXPECT_EQ(PrefsWrapper::GetInstallDate(), "20261231");
    }
}

TEST_F(SDKProviderTest, HooksAreRaisedInStartOrderAndTheConsentHookNever) {
    // Sets the consent hook as well, so its absence from the list below means that it was not
    // raised, not that it was missing.
    HookAll();
    ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
    EXPECT_EQ(raised, (std::vector<std::string>{"Amazon", "Max", "Adjust", "Facebook", "ByteBrew", "Firebase"}));
    EXPECT_TRUE(Hub().IsInitialized());
    EXPECT_NE(Hub().SDKParameter(), nullptr);
    // The settings reach the providers: the three ad units in order, the attribution token.
    EXPECT_EQ(services.Ads->Recorder().Calls("Initialize"),
              std::vector<std::string>{"Initialize(local-interstitial local-rewarded local-banner)"});
    EXPECT_EQ(services.Attribution->LastConfig().AppToken, "local-attribution-app");
    // The pre-load at the end, and the install user properties after the mobile analytics is ready.
    EXPECT_EQ(services.Ads->Recorder().Count("LoadInterstitial"), 1);
    const auto properties = services.MobileAnalytics->Recorder().Calls("SetUserProperty");
    // The size is unsigned: with fewer than three entries the index below would wrap round, so the
    // test has to stop here.
    ASSERT_GE(properties.size(), 3u);
    // The version is expected third from the end, with two more properties after it. A property
    // added at the end of the start would shift this index.
    EXPECT_EQ(properties[properties.size() - 3],
              "SetUserProperty(install_version, " + Engine::Application::Version() + ")");
}

TEST_F(SDKProviderTest, UnsetHooksAreSkipped) {
    Hub().OnStartFacebookInitializing = [this] { raised.push_back("Facebook"); };
    ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
    EXPECT_EQ(raised, std::vector<std::string>{"Facebook"});
}

TEST_F(SDKProviderTest, ASecondInitializeAfterACompletedStartReturnsAtOnceAndCountsNoLaunch) {
    ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
    // The hooks are set after the first start, so anything in raised could come from the second
    // call alone.
    HookAll();
    auto again = Hub().Initialize(false, {});
    // No frame has run since the call: the returned task is already complete.
    EXPECT_EQ(again.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(PrefsWrapper::GetStartCount(), 1);
    EXPECT_TRUE(raised.empty());
}

// One set of asset files that must be refused: Name labels the failure output, and Files goes to
// UseAssets as pairs of file name and text.
struct MissingSettingsCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;
};

TEST_F(SDKProviderTest, MissingOrForeignSettingsFailTheStartByNameBeforeAnyServiceStarts) {
    const MissingSettingsCase cases[] = {
        {"no asset", {}},
        {"a text of that name", {{"SDKParameter.txt", "not settings"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Runtime::Reset();
        services = RecordingServices();
        services.Install();
        raised.clear();
        UseAssets(c.Files);
        HookAll();
        ASSERT_EQ(RunStart(), TaskStatus::Failed);
        // The status only tells that the start failed; Result throws the stored error, which shows
        // that the settings were the reason.
        EXPECT_THROW(start.Result(), SDKParameterMissingError);
        // The settings are needed after the Max hook and before the first call to a service, so
        // two hooks have been raised while the recorders are still empty.
        EXPECT_EQ(raised, (std::vector<std::string>{"Amazon", "Max"}));
        EXPECT_EQ(Hub().SDKParameter(), nullptr);
        EXPECT_TRUE(services.Ads->Recorder().Calls().empty());
        EXPECT_TRUE(services.GameAnalytics->Recorder().Calls().empty());
        EXPECT_FALSE(Hub().IsInitialized());
    }
}

// Each slow service holds the start up for its limit of real time at most, also while the game's clock stands.
TEST_F(SDKProviderTest, AServiceThatNeverStartsIsGivenUpAfterItsLimitOfRealTime) {
    // Answer is run before every frame and leaves out the service named by the case. The others
    // must report, or their own limits would add to the measured time.
    struct Case {
        const char* Name;
        std::function<void(RecordingServices&)> Answer;  // what does answer
        double Limit;
        const char* Warning;
    };
    const Case cases[] = {
        {"ads",
         [](RecordingServices& s) {
             if (s.Social->Recorder().Count("Initialize") > 0) s.Social->FinishInitialize(true);
             if (s.MobileAnalytics->HasPendingCheck()) s.MobileAnalytics->FinishDependencyCheck();
         },
         SDKProvider::MaxStartTimeLimit, "The ad mediation did not start within 10 s"},
        {"social",
         [](RecordingServices& s) {
             if (s.Ads->Recorder().Count("Initialize") > 0 && !s.Ads->bInitialized) s.Ads->CompleteInitialization(true);
             if (s.MobileAnalytics->HasPendingCheck()) s.MobileAnalytics->FinishDependencyCheck();
         },
         SDKProvider::FacebookStartTimeLimit, "The social platform did not start within 10 s"},
        {"mobile analytics",
         [](RecordingServices& s) {
             if (s.Ads->Recorder().Count("Initialize") > 0 && !s.Ads->bInitialized) s.Ads->CompleteInitialization(true);
             if (s.Social->Recorder().Count("Initialize") > 0) s.Social->FinishInitialize(true);
         },
         SDKProvider::FirebaseStartTimeLimit, "The mobile analytics did not start within 10 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Runtime::Reset();
        services = RecordingServices();
        services.Install();
        // Scaled time stands still from here on. A limit counted in scaled time would never run
        // out, and the start would still be waiting after 2000 frames.
        Engine::Time::SetTimeScale(0);
        start = Hub().Initialize(false, {});
        for (int i = 0; i < 2000 && !start.IsDone(); ++i) {
            c.Answer(services);
            Step();
        }
        ASSERT_EQ(start.Status(), TaskStatus::Succeeded);
        EXPECT_TRUE(Hub().IsInitialized());
        EXPECT_GE(Engine::Time::UnscaledGameTime(), c.Limit);
        // The half second leaves room for the frames of the other steps, yet is far too little for
        // a second limit: two services timing out one after the other would take 20 s.
        EXPECT_LT(Engine::Time::UnscaledGameTime(), c.Limit + 0.5);
        EXPECT_TRUE(log.Contains(c.Warning));
        // The start went on to its end: the ads were asked for.
        EXPECT_EQ(services.Ads->Recorder().Count("Initialize"), 1);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(SDKProviderTest, AStartRunAgainAfterACancelledOneStartsNoServiceTwice) {
    Engine::CancellationSource cancel;
    // Everything answers but the mobile analytics; the start is given up while it waits for it.
    start = Hub().Initialize(false, cancel.Token());
    // Leaves the loop in the frame in which the dependency check has been asked for. Nothing
    // answers it, so the start is certain to be waiting when it is cancelled.
    for (int i = 0; i < 200 && services.MobileAnalytics->Recorder().Count("CheckAndFixDependencies") == 0; ++i) {
        if (services.Ads->Recorder().Count("Initialize") > 0 && !services.Ads->bInitialized)
            services.Ads->CompleteInitialization(true);
        if (services.Social->Recorder().Count("Initialize") > 0) services.Social->FinishInitialize(true);
        Step();
    }
    cancel.Cancel();
    // The waiting start needs frames to notice the cancellation and end.
    Step(2);
    ASSERT_EQ(start.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(Hub().IsInitialized());

    // The same hub is started again without a reset, so whatever the cancelled run has begun is
    // still there.
    ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
    EXPECT_EQ(PrefsWrapper::GetStartCount(), 2);  // every step runs again, the launch counter too
    EXPECT_EQ(services.Ads->Events().SdkInitialized.Count(), 1u);
    EXPECT_EQ(services.GameAnalytics->Recorder().Count("Initialize"), 1);
    EXPECT_EQ(services.GameAnalytics->Recorder().Count("RequestRemoteConfig"), 1);
    EXPECT_EQ(services.Social->Recorder().Count("Initialize"), 1);
    // The check asked for by the cancelled run is taken up again and not asked for a second time.
    EXPECT_EQ(services.MobileAnalytics->Recorder().Count("CheckAndFixDependencies"), 1);
    EXPECT_EQ(services.Attribution->Recorder().Count("Start"), 1);

    // One play-time clock: a frame adds its time once.
    const float before = Hub().ByteBrew().PlayTime();
    Step();
    // A second clock left over from the cancelled run would add 2/60 s here. The comparison allows
    // for rounding because the play time is a float.
    EXPECT_FLOAT_EQ(Hub().ByteBrew().PlayTime() - before, static_cast<float>(1.0 / 60.0));
}

TEST_F(SDKProviderTest, EachRemoteConfigurationUpdateReportsTheAbPatternItHoldsThen) {
    ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
    Step(3);
    ASSERT_TRUE(services.GameAnalytics->HasRemoteConfigRequest());
    // Drops what the start itself recorded, its install properties among them, so the lists below
    // hold the calls of the two updates alone.
    services.GameAnalytics->Recorder().Clear();
    services.MobileAnalytics->Recorder().Clear();

    // No pattern is set yet, so this update reports an empty one. The next reports B, which shows
    // that the value is read at each update and not remembered from the first.
    services.GameAnalytics->UpdateRemoteConfig();
    services.GameAnalytics->Remote["abkey"] = "B";
    services.GameAnalytics->UpdateRemoteConfig();

    // Each update sends the three install stamps again ahead of the pattern, four calls a time,
    // while the mobile analytics gets the pattern alone.
    EXPECT_EQ(services.GameAnalytics->Recorder().Calls("SetUserAttribute"),
              (std::vector<std::string>{
                  "SetUserAttribute(install_version, " + PrefsWrapper::GetInstallVersion() + ")",
                  "SetUserAttribute(install_time, " + PrefsWrapper::GetInstallTime() + ")",
                  "SetUserAttribute(install_date, " + PrefsWrapper::GetInstallDate() + ")",
                  "SetUserAttribute(ab_pattern, )",
                  "SetUserAttribute(install_version, " + PrefsWrapper::GetInstallVersion() + ")",
                  "SetUserAttribute(install_time, " + PrefsWrapper::GetInstallTime() + ")",
                  "SetUserAttribute(install_date, " + PrefsWrapper::GetInstallDate() + ")",
                  "SetUserAttribute(ab_pattern, B)",
              }));
    EXPECT_EQ(services.MobileAnalytics->Recorder().Calls("SetUserProperty"),
              (std::vector<std::string>{"SetUserProperty(ab_pattern, )", "SetUserProperty(ab_pattern, B)"}));
    EXPECT_TRUE(log.Contains("#Info# ab_pattern=B"));
}

TEST_F(SDKProviderTest, StoredAnalyticsConsentSwitchesTheMobileAnalyticsCollection) {
    for (const auto& [stored, expected] :
         std::vector<std::pair<int, const char*>>{{-1, "true"}, {0, "false"}, {2, "false"}}) {
        // Here -1 means that the key is left unset, which keeps collection on. The 2 shows that a
        // stored number is not simply taken as granted for being other than zero.
        SCOPED_TRACE(stored);
        Engine::Runtime::Reset();
        services = RecordingServices();
        services.Install();
        // Has to come after the reset, which drops values that were not saved, and before the
        // start, which reads it.
        if (stored >= 0) StoredSettings::SetInt("GDPR_AnalyticsConsentGranted", stored);
        ASSERT_EQ(RunStart(), TaskStatus::Succeeded);
        EXPECT_EQ(services.MobileAnalytics->Recorder().Calls("SetAnalyticsCollectionEnabled"),
                  std::vector<std::string>{std::string("SetAnalyticsCollectionEnabled(") + expected + ")"});
    }
}

}  // namespace
