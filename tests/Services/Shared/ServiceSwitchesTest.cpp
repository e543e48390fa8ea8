/*
 * Checks where a service's start mode and the player's attribution network come from: built-in
 * defaults, a JSON file in the service log folder, or values set by code. Code wins over the file
 * and the file over the defaults. Bad entries fall back to the default one by one, while a file
 * that cannot be parsed is ignored as a whole.
 */
#include "Services/Shared/ServiceSwitches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Services/Shared/ServiceLog.h"
#include "Services/Support/ServicesTest.h"

namespace {

using Services::ServiceSwitches;
using Services::StartMode;

class ServiceSwitchesTest : public ServicesTest {
protected:
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(Services::ServiceLog::Folder());
        std::ofstream(Services::ServiceLog::Folder() / ServiceSwitches::FileName) << text;
        // Forgets what was read before, so that the next question reads the file just written.
        ServiceSwitches::Reset();
    }
};

TEST_F(ServiceSwitchesTest, WithoutAFileEveryServiceStartsNormallyAndThePlayerIsOrganic) {
    EXPECT_EQ(ServiceSwitches::For("social").Start, StartMode::Normal);
    EXPECT_EQ(ServiceSwitches::AttributionNetwork(), "Organic");
}

TEST_F(ServiceSwitchesTest, TheFileSetsEachServiceAndCodeWinsOverIt) {
    WriteFile(R"({"ad-mediation": {"start": "late", "seconds": 8},
                  "social": {"start": "never"},
                  "mobile-analytics": {"start": "fail"},
                  "attribution": {"network": null}})");
    EXPECT_EQ(ServiceSwitches::For("ad-mediation").Start, StartMode::Late);
    EXPECT_EQ(ServiceSwitches::For("ad-mediation").LateSeconds, 8.0);
    EXPECT_EQ(ServiceSwitches::For("social").Start, StartMode::Never);
    EXPECT_EQ(ServiceSwitches::For("mobile-analytics").Start, StartMode::Fail);
    EXPECT_EQ(ServiceSwitches::For("game-analytics").Start, StartMode::Normal);
    // A null network is an answer of its own, no network at all, and differs from a missing file,
    // which gives "Organic".
    EXPECT_EQ(ServiceSwitches::AttributionNetwork(), std::nullopt);

    ServiceSwitches::Set("social", {StartMode::Normal});
    ServiceSwitches::SetAttributionNetwork("Store ads");
    EXPECT_EQ(ServiceSwitches::For("social").Start, StartMode::Normal);
    EXPECT_EQ(ServiceSwitches::AttributionNetwork(), "Store ads");
}

TEST_F(ServiceSwitchesTest, BrokenEntriesAreIgnoredWithAWarningAndABrokenFileAsAWhole) {
    WriteFile(R"({"social": {"start": "sometimes"}, "ad-mediation": {"start": "late", "seconds": -1},
                  "game-analytics": "never", "mobile-analytics": {"start": "never"}})");
    EXPECT_EQ(ServiceSwitches::For("social").Start, StartMode::Normal);
    // The negative time spoils the whole entry: the service does not start late with some other
    // delay, but normally.
    EXPECT_EQ(ServiceSwitches::For("ad-mediation").Start, StartMode::Normal);
    EXPECT_EQ(ServiceSwitches::For("game-analytics").Start, StartMode::Normal);
    EXPECT_EQ(ServiceSwitches::For("mobile-analytics").Start, StartMode::Never);
    // One warning each for the unknown start word, the negative seconds and the entry that is not
    // an object. The valid fourth entry still counts.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning).size(), 3u);

    // The text breaks off after a complete "never", yet nothing of it is applied.
    WriteFile("{\"social\": {\"start\": \"never\"");
    EXPECT_EQ(ServiceSwitches::For("social").Start, StartMode::Normal);
    EXPECT_TRUE(log.Contains("every service starts normally"));
}

}  // namespace
