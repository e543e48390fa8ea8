/*
 * Runs the stub plugin against the engine's own state: folders, version, screen size and language
 * are set or read through the engine and compared with what the stub returns. Dialogs and
 * vibration do nothing visible here, while review and web pages go to the engine's list of opened
 * addresses.
 */
#include "QuillfenKit/Scripts/Native/NativeUtilsPlugin_Stub.h"

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Screen.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Quillfen::NativeUtilsPlugin_Stub;

class NativeUtilsPlugin_StubTest : public KitTest {
protected:
    NativeUtilsPlugin_Stub stub;
};

TEST_F(NativeUtilsPlugin_StubTest, AnswersWithEngineValues) {
    // The scale is fixed at 1, so the stub's width and height equal these pixels.
    Engine::Screen::SetSize(600, 1000);
    EXPECT_EQ(stub.GetDataDirectory(), dataDir.string());
    EXPECT_EQ(stub.GetCacheDirectory(), (dataDir / "cache").string());
    EXPECT_EQ(stub.GetVersion(), Engine::Application::Version());
    EXPECT_EQ(stub.GetBuildNumber(), stub.GetVersion());
    EXPECT_EQ(stub.GetWidth(), 600.0f);
    EXPECT_EQ(stub.GetHeight(), 1000.0f);
    EXPECT_EQ(stub.GetScale(), 1.0f);
    EXPECT_EQ(stub.GetSafeAreaTop(), 0);
    EXPECT_EQ(stub.GetSafeAreaBottom(), 0);
    EXPECT_FALSE(stub.IsHapticFeedbackSupported());
}

TEST_F(NativeUtilsPlugin_StubTest, LanguageIsTheEnglishNameOfTheSystemLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"ja", "Japanese"}, {"en", "English"}, {"xx", "Unknown"}};
    for (const auto& [code, name] : cases) {
        Engine::Application::SetSystemLanguage(code);
        EXPECT_EQ(stub.GetLanguage(), name) << code;
    }
    // The language is static engine state and would otherwise stay at the last row's "xx".
    Engine::Application::SetSystemLanguage("");
}

TEST_F(NativeUtilsPlugin_StubTest, DialogsNeverAnswerAndPagesOpen) {
    bool called = false;
    stub.OpenReviewDialog("app", "t", "m", "ok", "no", [&](bool) { called = true; });
    stub.Alert("t", "m");
    stub.HapticFeedback(Quillfen::NativeUtilsPlugin::FeedbackType::ImpactHeavy);
    // Not even a refusal is reported: the callback is simply not run.
    EXPECT_FALSE(called);
    NativeUtilsPlugin_Stub::SetStoreAddressPrefix("https://store.test");
    stub.OpenReview("com.quillfen.test");
    stub.ShowWebView("https://help.test");
    // The prefix is static and outlives the stub. Changing it back here does not affect the check
    // below, since OpenReview has already composed its address.
    NativeUtilsPlugin_Stub::SetStoreAddressPrefix("https://store.example");
    EXPECT_EQ(
        Engine::Application::OpenedURLs(),
        (std::vector<std::string>{"https://store.test/store/apps/details?id=com.quillfen.test", "https://help.test"}));
}

}  // namespace
