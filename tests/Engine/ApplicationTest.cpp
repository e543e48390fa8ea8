/*
 * Checks that the device id outlives a runtime reset, that a damaged id file leads to one new
 * lasting id, and that a pretended build kind ends with the next reset. Runtime::Reset plays the
 * part of a fresh launch in both tests.
 */
#include "Engine/Application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Support/EngineTest.h"

namespace {

using Engine::Application;

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, TheDeviceIdIsMadeOnceAndKeptInTheDataFolderAcrossLaunches) {
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    Engine::Runtime::Reset();  // the next launch
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // A damaged file gives a new id, kept from then on.
    std::ofstream(dataDir / "device-id") << "not an id";
    Engine::Runtime::Reset();
    const std::string fresh = Application::DeviceUniqueIdentifier();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_TRUE(log.Contains("is damaged"));
    Engine::Runtime::Reset();
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), fresh);
}

TEST_F(ApplicationTest, TestsMayPretendEitherKindOfBuild) {
    // Read rather than assumed, so the test holds in either kind of build. The reset below must
    // bring back this same value.
    const bool built = Application::IsDevelopmentBuild();
    Application::SetDevelopmentBuildForTests(!built);
    EXPECT_EQ(Application::IsDevelopmentBuild(), !built);
    Engine::Runtime::Reset();
    EXPECT_EQ(Application::IsDevelopmentBuild(), built);
}

}  // namespace
