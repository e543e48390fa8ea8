// The service hub started headless with the desktop stand-ins of every outside service, as a player's first
// launch runs it: each service's file under services/ in the data folder gets the lines the start sends, and a
// service that never comes up costs the start no more than its time limit.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/Task.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "Services/Shared/ServiceLog.h"
#include "Services/Shared/ServiceSwitches.h"
#include "_Game/Support/GameTest.h"

namespace {

using QuillfenTeamKo7::Integration::SDKProvider;
using Services::ServiceLog;
using Line = Services::ServiceLog::Line;

class ServiceStartTest : public GameTest {
protected:
    // Runs the start to its end; false when it did not end within `maxFrames`.
    bool Start(int maxFrames = 2000) {
        start = SDKProvider::Instance().Initialize(false, {});
        return driver.RunUntil([this] { return start.IsDone(); }, maxFrames);
    }

    // The values of one key over every line of a service's file that has it, in order.
    static std::vector<std::string> Values(std::string_view service, const char* key) {
        std::vector<std::string> out;
        for (const auto& line : ServiceLog::Read(service))
            if (line.contains(key))
                out.push_back(line[key].is_string() ? line[key].get<std::string>() : line[key].dump());
        return out;
    }

    Engine::Task<void> start;
};

TEST_F(ServiceStartTest, AFirstLaunchReachesEveryServiceAndWritesItsLines) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(start.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_TRUE(SDKProvider::Instance().IsInitialized());
    // One more second for the ad loads and the remote configuration's first update.
    driver.RunFor(1.0);

    EXPECT_EQ(Values("ad-mediation", "call"),
              (std::vector<std::string>{"set_sdk_key", "set_user_id", "set_verbose_logging", "initialize", "load",
                                        "load", "create_banner"}));
    EXPECT_EQ(Values("attribution", "call"), std::vector<std::string>{"start"});
    EXPECT_EQ(Values("social", "call"), (std::vector<std::string>{"initialize", "activate_app"}));

    const std::string version = Engine::StoredSettings::GetString("install_version");
    const std::string time = Engine::StoredSettings::GetString("install_time");
    const std::string date = Engine::StoredSettings::GetString("install_date");
    // "ab_pattern" may come first: the remote configuration can answer before the mobile analytics is ready,
    // and what was set meanwhile is set at readiness.
    std::map<std::string, std::string> properties;
    for (const auto& line : ServiceLog::Read("mobile-analytics"))
        if (line.contains("user_property")) properties[line["user_property"]] = line["value"];
    EXPECT_EQ(properties,
              (std::map<std::string, std::string>{
                  {"install_version", version}, {"install_time", time}, {"install_date", date}, {"ab_pattern", ""}}));
    EXPECT_EQ(Values("mobile-analytics", "call"),
              (std::vector<std::string>{"check_dependencies", "set_analytics_collection_enabled",
                                        "report_uncaught_exceptions_as_fatal"}));
    EXPECT_EQ(Values("game-analytics", "user_attribute"),
              (std::vector<std::string>{"install_version", "install_time", "install_date", "ab_pattern"}));

    // Keys and tokens of the service settings never reach a file.
    for (const char* service : {"ad-mediation", "attribution", "social", "game-analytics", "mobile-analytics"})
        for (const auto& line : ServiceLog::Read(service)) {
            EXPECT_EQ(line.dump().find("local-mediation-key"), std::string::npos) << line.dump();
            EXPECT_EQ(line.dump().find("local-attribution-app"), std::string::npos) << line.dump();
        }
}

TEST_F(ServiceStartTest, AServiceThatNeverStartsCostsTheStartOnlyItsLimit) {
    Services::ServiceSwitches::Set("social", {Services::StartMode::Never});
    ASSERT_TRUE(Start());
    EXPECT_EQ(start.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_TRUE(SDKProvider::Instance().IsInitialized());
    EXPECT_GE(Engine::Time::UnscaledGameTime(), SDKProvider::FacebookStartTimeLimit);
    EXPECT_LT(Engine::Time::UnscaledGameTime(), SDKProvider::FacebookStartTimeLimit + 1.0);
    EXPECT_TRUE(log.Contains("The social platform did not start within 10 s"));
    // The services after it were started all the same.
    EXPECT_FALSE(ServiceLog::Read("mobile-analytics").empty());
}

}  // namespace
