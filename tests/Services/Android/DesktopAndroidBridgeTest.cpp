/*
 * Checks that the desktop bridge answers Android-style questions from the engine and the service
 * fixtures. Folders, version, display and language are read from the application and screen
 * settings, while dialogs end up in the log and vibrations in the haptics device. The tests change
 * a setting and then ask the bridge, which has to give the current value.
 */
#include "Services/Android/DesktopAndroidBridge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Application.h"
#include "Engine/Screen.h"
#include "Services/Haptics/Haptics.h"
#include "Services/Support/ServicesTest.h"

namespace {

using Services::Android::DesktopAndroidBridge;

class DesktopAndroidBridgeTest : public ServicesTest {
protected:
    // Built before SetUp runs, so it cannot rely on values it might have read at construction.
    DesktopAndroidBridge bridge;
};

TEST_F(DesktopAndroidBridgeTest, FoldersVersionAndDisplayComeFromTheApplication) {
    auto* activity = bridge.CurrentActivity();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->FilesDirCanonicalPath(), std::filesystem::canonical(dataDir).string());
    // The cache folder is made on first use.
    const std::string cache = activity->CacheDirCanonicalPath();
    // canonical throws for a path that does not exist, so the cache folder must be asked for
    // before this line.
    EXPECT_EQ(cache, std::filesystem::canonical(dataDir / "cache").string());
    EXPECT_EQ(activity->GetPackageInfo(activity->PackageName(), 0).VersionName, Engine::Application::Version());
    Engine::Screen::SetSize(540, 960);
    Engine::Screen::SetDpi(320);
    const auto m = activity->DefaultDisplayRealMetrics();
    EXPECT_EQ(m.WidthPixels, 540);
    EXPECT_EQ(m.HeightPixels, 960);
    // Android's base density is 160 dpi, so 320 dpi gives 320 / 160 = 2.
    EXPECT_FLOAT_EQ(m.ScaledDensity, 2.0f);
    EXPECT_GE(bridge.ApiLevel(), 26);
}

TEST_F(DesktopAndroidBridgeTest, LanguageFollowsTheGameSetting) {
    Engine::Application::SetSystemLanguage("ja");
    EXPECT_EQ(bridge.DefaultLocaleLanguage(), "ja");
    Engine::Application::SetSystemLanguage("");
}

TEST_F(DesktopAndroidBridgeTest, DialogsAreLoggedAndVibrationsShowAsHaptics) {
    auto builder = bridge.CurrentActivity()->NewAlertDialogBuilder();
    builder->SetTitle("Saved");
    builder->SetMessage("Done");
    builder->SetPositiveButton("OK", nullptr);
    builder->Show();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Dialog] Saved: Done [OK]"});
    bridge.CurrentActivity()->VibratorService()->Vibrate(5);
    // The vibration reaches the fixture's recording device, which is how a test can see it.
    EXPECT_EQ(haptics->Entries().size(), 1u);
}

}  // namespace
