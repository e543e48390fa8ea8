/*
 * Drives the desktop social and attribution SDKs on the headless runtime and compares what they
 * report with what their service switch asks for. Their callbacks arrive while frames run, so the
 * tests first check that nothing has come yet, then call Step and look again. Switches and the
 * service log live outside the SDK objects, so a test sets a switch or reads the log without going
 * through the SDK.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Services/Attribution/DesktopAttributionSdk.h"
#include "Services/Shared/ServiceLog.h"
#include "Services/Shared/ServiceSwitches.h"
#include "Services/Social/DesktopSocialSdk.h"
#include "Services/Support/ServicesTest.h"

namespace {

using Services::ServiceLog;
using Services::StartMode;
using Services::Attribution::AttributionConfig;
using Services::Attribution::DesktopAttributionSdk;
using Services::Social::DesktopSocialSdk;

class DesktopSocialAndAttributionSdkTest : public ServicesTest {};

TEST_F(DesktopSocialAndAttributionSdkTest, TheSocialPlatformCallsBackOnALaterFrameAsItsSwitchSays) {
    struct Case {
        StartMode Mode;
        int Frames;
        int Callbacks;
        bool Initialized;
    };
    // The two Late rows bracket the delay: at 60 frames a second, the 1.0 given with the switch
    // ends on frame 60, so frame 59 is still silent. Fail does call back, but leaves the SDK
    // uninitialized.
    const Case cases[] = {
        {StartMode::Normal, 1, 1, true}, {StartMode::Fail, 1, 1, false}, {StartMode::Never, 600, 0, false},
        {StartMode::Late, 59, 0, false}, {StartMode::Late, 60, 1, true},
    };
    for (const auto& c : cases) {
        // The reset comes before the switch is set, because the services are reset together with
        // the runtime.
        Engine::Runtime::Reset();
        Services::ServiceSwitches::Set("social", {c.Mode, 1.0});
        auto sdk = std::make_shared<DesktopSocialSdk>();
        int callbacks = 0;
        sdk->Initialize([&callbacks] { ++callbacks; }, [](bool) {});
        EXPECT_EQ(callbacks, 0);
        Step(c.Frames);
        EXPECT_EQ(callbacks, c.Callbacks) << static_cast<int>(c.Mode) << " " << c.Frames;
        EXPECT_EQ(sdk->IsInitialized(), c.Initialized) << static_cast<int>(c.Mode) << " " << c.Frames;
    }
}

TEST_F(DesktopSocialAndAttributionSdkTest, CoveringTheGameReachesTheHideCallbackOnTheNextFrame) {
    auto sdk = std::make_shared<DesktopSocialSdk>();
    std::vector<bool> shown;
    sdk->Initialize([] {}, [&shown](bool s) { shown.push_back(s); });
    // Two opposite calls within one frame must both arrive, in call order, rather than collapse
    // into the last one.
    sdk->CoverGame(false);
    sdk->CoverGame(true);
    EXPECT_TRUE(shown.empty());
    Step();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(DesktopSocialAndAttributionSdkTest, TheAttributionNeverWritesItsTokenAndAnswersWhatItsSwitchSays) {
    auto sdk = std::make_shared<DesktopAttributionSdk>();
    EXPECT_EQ(sdk->Attribution(), std::nullopt) << "not started";
    std::vector<std::string> logged;
    AttributionConfig config;
    config.AppToken = "app-token-xyz";
    config.bSendInBackground = true;
    config.LogCallback = [&logged](const std::string& text) { logged.push_back(text); };
    sdk->Start(config);
    EXPECT_TRUE(logged.empty());
    Step();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find("app-token-xyz"), std::string::npos);
    ASSERT_TRUE(sdk->Attribution());
    EXPECT_EQ(sdk->Attribution()->Network, "Organic");
    // The answer follows the switch at the time of the call, so clearing the network takes effect
    // without another Start or frame.
    Services::ServiceSwitches::SetAttributionNetwork(std::nullopt);
    EXPECT_EQ(sdk->Attribution(), std::nullopt);

    Services::Attribution::AttributionEvent event("level_start");
    event.AddCallbackParameter("level", "3");
    sdk->TrackEvent(event);
    // No frame runs after TrackEvent, so its line must already be in the log, behind the one from
    // Start.
    const auto lines = ServiceLog::Read("attribution");
    ASSERT_EQ(lines.size(), 2u);
    // The log records only that a token was given. Environment and log level were not set above,
    // so this also pins their defaults.
    EXPECT_EQ(
        lines[0].dump(),
        R"({"call":"start","app_token_given":true,"environment":"production","log_level":"info","send_in_background":true})");
    EXPECT_EQ(lines[1].dump(), R"({"event":"level_start","callback_parameters":{"level":"3"}})");
}

}  // namespace
