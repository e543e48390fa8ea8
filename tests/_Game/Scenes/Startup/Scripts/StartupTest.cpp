// The start-up scene headless with the desktop stand-ins of the outside services: what the loading screen says
// while the services start, the version text, when the haptics setting takes hold, and that the game opens also
// when the services cannot start.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/StoredSettings.h"
#include "GameSupport/GameFlow.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"
#include "_Game/Scenes/Startup/Scripts/Loading.h"
#include "_Game/Scenes/Startup/Scripts/Startup.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"

using namespace Engine;
using Game::Startup::Loading;
using Game::Startup::Startup;
using QuillfenTeamKo7::Integration::SDKProvider;

namespace {

class StartupTest : public GameFlowTest {
protected:
    void Boot() {
        SceneManager::LoadNow(std::string(Startup::SceneName));
        loading = ComponentRegistry::FindFirst<Loading>();
        ASSERT_TRUE(loading);
    }
    // Runs until the scene "Game" stands, noting each progress text the screen showed at the end of a frame.
    bool RunUntilTheGameOpens(int maxFrames = 3000) {
        return RunUntil(
            [&] {
                if (loading && (shown.empty() || shown.back() != loading->LoadingText()))
                    shown.push_back(loading->LoadingText());
                return static_cast<bool>(Flow());
            },
            maxFrames);
    }

    Ref<Loading> loading;
    std::vector<std::string> shown;
};

TEST_F(StartupTest, TheServicesStartBehindTheProgressTextsAndTheGameOpens) {
    Boot();
    ASSERT_TRUE(RunUntilTheGameOpens());
    EXPECT_TRUE(SDKProvider::Instance().IsInitialized());
    // The ad service takes some frames to come up: its text stays up meanwhile.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Initializing max..."), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Initializing GDPR..."), shown.end());
    EXPECT_FALSE(log.Contains("The services did not start"));
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Step();
    EXPECT_EQ(Application::TargetFrameRate(), 60);  // the game's own rate replaces the start-up's
}

// Each of the hub's hooks puts its own text up, whatever order the hub raises them in.
TEST_F(StartupTest, EachServiceHookShowsItsText) {
    Boot();
    Step();
    SDKProvider& hub = SDKProvider::Instance();
    struct Case {
        std::function<void()>& hook;
        const char* text;
    } cases[] = {
        {hub.OnStartAmazonInitializing, "Initializing aps..."},
        {hub.OnStartAdjustInitializing, "Initializing adjust..."},
        {hub.OnStartFacebookInitializing, "Initializing facebook..."},
        {hub.OnStartFirebaseInitializing, "Initializing firebase..."},
        {hub.OnStartMaxInitializing, "Initializing max..."},
        {hub.OnStartByteBrewInitializing, "Initializing bytebrew..."},
        {hub.OnStartGDPRInitializing, "Initializing GDPR..."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.hook) << c.text;
        c.hook();
        EXPECT_EQ(loading->LoadingText(), c.text);
        EXPECT_EQ(ComponentRegistry::FindFirst<Startup>()->ProgressText(), c.text);
    }
}

TEST_F(StartupTest, TheVersionTextAddsTheInstalledVersionOfLaterLaunches) {
    // A first launch: the hub stores the install version only later in the same boot.
    Boot();
    Step();
    EXPECT_EQ(loading->VersionText(), Application::Version());
    ASSERT_TRUE(RunUntilTheGameOpens());
    EXPECT_EQ(StoredSettings::GetString("install_version"), Application::Version());

    // A later launch of a newer build that was first installed as 1.1.0.
    StoredSettings::SetString("install_version", "1.1.0");
    Boot();
    Step();
    EXPECT_EQ(loading->VersionText(), Application::Version() + "1.1.0");
}

// The saved haptics setting takes hold only once the services have started and one more frame has passed.
TEST_F(StartupTest, TheHapticsSettingTakesHoldAfterTheServices) {
    Game::SaveData::SettingDataSaver::Instance().Data().Haptics = false;
    Boot();
    Step();
    ASSERT_FALSE(SDKProvider::Instance().IsInitialized());
    QuillfenTeamKo7::VibrationManager::Haptic(QuillfenTeamKo7::HapticType::Selection);
    Step(3);
    EXPECT_EQ(haptics->Presets().size(), 1u) << "haptics were switched off before the services started";

    ASSERT_TRUE(RunUntilTheGameOpens());
    haptics->Clear();
    QuillfenTeamKo7::VibrationManager::Haptic(QuillfenTeamKo7::HapticType::Selection);
    Step(3);
    EXPECT_TRUE(haptics->Presets().empty());
}

// Play needs none of the outside services: a start that fails is logged, and the game opens all the same.
TEST_F(StartupTest, AServiceStartThatFailsStillOpensTheGame) {
    UseContentOverlay();
    RemoveContent("Resource/SDKParameter.asset");
    Game::SaveData::SettingDataSaver::Instance().Data().Haptics = false;
    Boot();
    ASSERT_TRUE(RunUntilTheGameOpens());
    EXPECT_FALSE(SDKProvider::Instance().IsInitialized());
    EXPECT_TRUE(log.Contains("The services did not start"));
    // The haptics setting was applied all the same.
    QuillfenTeamKo7::VibrationManager::Haptic(QuillfenTeamKo7::HapticType::Selection);
    Step(3);
    EXPECT_TRUE(haptics->Presets().empty());
    EXPECT_TRUE(RunUntilState(State::Tutorial));
}

// Leaving the start-up scene while the services start ends the boot quietly: no error, no scene load of its own.
TEST_F(StartupTest, LeavingTheStartupSceneEndsTheBoot) {
    Boot();
    Step();
    ASSERT_FALSE(SDKProvider::Instance().IsInitialized());
    OpenGame(2);
    ASSERT_TRUE(RunUntilState(State::Game));
    const Ref<Game::GameController> game = Flow();
    Step(600);
    EXPECT_EQ(Flow(), game) << "the boot went on to load the game scene again";
    EXPECT_FALSE(log.Contains("The services did not start"));
}

}  // namespace
