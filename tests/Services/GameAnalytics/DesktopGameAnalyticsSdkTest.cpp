/*
 * Checks the desktop analytics library in three parts: its start, its remote values and the
 * reports it writes. Remote values come from a file in the service log folder, which is fetched on
 * a later frame and then watched for changes, with one callback for each update. Reports go to the
 * service log as one line each, and the tests read them back as text to fix both the fields and
 * their order. Neither remote values nor reports need Initialize first in these tests.
 */
#include "Services/GameAnalytics/DesktopGameAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Services/Shared/ServiceLog.h"
#include "Services/Shared/ServiceSwitches.h"
#include "Services/Support/ServicesTest.h"

namespace {

using Services::ServiceLog;
using Services::GameAnalytics::DesktopGameAnalyticsSdk;
using Services::GameAnalytics::ProgressionStatus;

class DesktopGameAnalyticsSdkTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        sdk = std::make_shared<DesktopGameAnalyticsSdk>();
    }

    // Writes the remote configuration, with a modification time of its own so that a change is seen.
    void WriteConfig(const std::string& text) {
        // The folder may not exist yet, and opening the stream would not create it.
        std::filesystem::create_directories(ServiceLog::Folder());
        const auto path = ServiceLog::Folder() / DesktopGameAnalyticsSdk::RemoteConfigFile;
        // The stream is a temporary that closes at the end of this statement. The time has to be
        // set after that, since writing would change it again.
        std::ofstream(path) << text;
        // Static, so it keeps growing through all tests of the run. Two writes in quick succession
        // get times at least about a second apart, even on a file system with coarse time stamps.
        static int stamp = 0;
        std::filesystem::last_write_time(path,
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++stamp));
    }

    // One watch interval and a margin of 0.05 s, so that the next look at the file has surely
    // happened.
    static double Watch() { return DesktopGameAnalyticsSdk::WatchSeconds + 0.05; }

    std::shared_ptr<DesktopGameAnalyticsSdk> sdk;
};

TEST_F(DesktopGameAnalyticsSdkTest, TheLibraryIsReadyOnTheNextFrameUnlessItsSwitchSaysOtherwise) {
    sdk->Initialize();
    EXPECT_FALSE(sdk->IsInitializationFinished());
    Step();
    EXPECT_TRUE(sdk->IsInitializationFinished());

    // A failed start looks the same as one that never comes: neither is reported as finished, even
    // after 120 frames.
    for (auto mode : {Services::StartMode::Never, Services::StartMode::Fail}) {
        Engine::Runtime::Reset();
        Services::ServiceSwitches::Set("game-analytics", {mode});
        auto other = std::make_shared<DesktopGameAnalyticsSdk>();
        other->Initialize();
        Step(120);
        EXPECT_FALSE(other->IsInitializationFinished());
    }
}

TEST_F(DesktopGameAnalyticsSdkTest, RemoteValuesComeFromTheFileAfterTheFetchAndUpdatesFollowItsChanges) {
    WriteConfig(R"({"abkey": "B", "iStartLevel": 12, "flag": true, "list": [1]})");
    int updates = 0;
    sdk->RequestRemoteConfig([&updates] { ++updates; });
    EXPECT_EQ(sdk->GetRemoteValue("abkey", ""), "") << "nothing before the fetch";
    Step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(sdk->GetRemoteValue("abkey", ""), "B");
    // Values are handed out as text, so the number 12 becomes "12" and true becomes "true". A list
    // has no such form and gives the caller's default, just like a missing key.
    EXPECT_EQ(sdk->GetRemoteValue("iStartLevel", "9"), "12");
    EXPECT_EQ(sdk->GetRemoteValue("flag", ""), "true");
    EXPECT_EQ(sdk->GetRemoteValue("list", "none"), "none");
    EXPECT_EQ(sdk->GetRemoteValue("iTimer", "45"), "45");

    driver.RunFor(3);
    EXPECT_EQ(updates, 1) << "an unchanged file is no update";
    WriteConfig(R"({"abkey": "C"})");
    driver.RunFor(DesktopGameAnalyticsSdk::WatchSeconds + 0.05);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(sdk->GetRemoteValue("abkey", ""), "C");
    // A new file replaces the old values as a whole: iStartLevel was 12 but is not in the new
    // file, so the default is back.
    EXPECT_EQ(sdk->GetRemoteValue("iStartLevel", "9"), "9");

    // A broken file keeps what was there; taking the file away brings the defaults back.
    WriteConfig("{\"abkey\": ");
    driver.RunFor(Watch());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(sdk->GetRemoteValue("abkey", ""), "C");
    EXPECT_TRUE(log.Contains("could not be read"));
    std::filesystem::remove(ServiceLog::Folder() / DesktopGameAnalyticsSdk::RemoteConfigFile);
    driver.RunFor(Watch());
    // Removing the file counts as an update, unlike the broken file, which leaves the count at 2.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(sdk->GetRemoteValue("abkey", ""), "");
}

// The callback tells that the fetch is over, not that values were found, so a caller waiting for
// it is not left hanging.
TEST_F(DesktopGameAnalyticsSdkTest, WithoutAFileTheFetchStillReportsOnce) {
    int updates = 0;
    sdk->RequestRemoteConfig([&updates] { ++updates; });
    driver.RunFor(3);
    EXPECT_EQ(updates, 1);
}

TEST_F(DesktopGameAnalyticsSdkTest, EveryReportIsOneLineWithItsFieldsInCallOrder) {
    sdk->ProgressionEvent(ProgressionStatus::Completed, "Level", "7", 12.0f);
    sdk->ProgressionEvent(ProgressionStatus::Failed, "Level", "7", std::string("StockFull"));
    sdk->CustomEvent("LevelSTATUS", {{"playerLevel", "7"}, {"Playtime", "120.5"}, {"endReason", "win"}});
    sdk->CustomEvent("daily_gift", 2.5f);
    sdk->SetUserAttribute("ab_pattern", "B");
    // 0.0125 has no exact binary form. It prints back unchanged because the revenue stays a
    // double; narrowed to float on the way it would come out with a longer tail of digits.
    sdk->AdEvent(Services::GameAnalytics::AdKind::Reward, "Net", "rv", "shop", 0.0125);
    const auto lines = ServiceLog::Read("game-analytics");
    ASSERT_EQ(lines.size(), 6u);
    // The value keeps the type of the overload called: a number here, a quoted text in the next
    // line.
    EXPECT_EQ(lines[0].dump(), R"({"progression":"Completed","environment":"Level","stage":"7","value":12.0})");
    EXPECT_EQ(lines[1].dump(), R"({"progression":"Failed","environment":"Level","stage":"7","value":"StockFull"})");
    EXPECT_EQ(lines[2].dump(),
              R"({"event":"LevelSTATUS","parameters":{"playerLevel":"7","Playtime":"120.5","endReason":"win"}})");
    EXPECT_EQ(lines[3].dump(), R"({"event":"daily_gift","value":2.5})");
    EXPECT_EQ(lines[4].dump(), R"({"user_attribute":"ab_pattern","value":"B"})");
    EXPECT_EQ(lines[5].dump(),
              R"({"ad_event":"Reward","ad_provider":"Net","ad_unit":"rv","ad_location":"shop","revenue":0.0125})");
}

}  // namespace
