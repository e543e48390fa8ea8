/*
 * Drives the Android side of the native helpers against a recording bridge that stands in for the
 * phone. Tests set the phone's fields (API level, metrics, language, missing parts), call a
 * helper, then compare both the result and the exact ordered list of platform calls. Dialog
 * answers come from clicking the recorded buttons, and opened pages are read from the engine's
 * list of addresses. The bridge and application identifier are static, so the fixture installs
 * them before each test and replaces them afterwards.
 */
#include "QuillfenKit/Scripts/Native/NativeUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "QuillfenTeamKo7/Support/KitTest.h"
#include "Services/Android/AndroidBridge.h"
#include "Services/Android/RecordingAndroidBridge.h"

namespace {

using Quillfen::Native::NativeUtils;
using Services::Android::AndroidBridge;
using Services::Android::RecordingAndroidBridge;
using Feedback = NativeUtils::FeedbackType;
using Calls = std::vector<std::string>;

class NativeUtilsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The helpers reach the platform through this static bridge, so it must be in place before
        // the first call of a test.
        AndroidBridge::SetCurrent(phone);
        AndroidBridge::SetApplicationIdentifier("com.quillfen.test");
    }
    void TearDown() override {
        AndroidBridge::SetCurrent(nullptr);
        AndroidBridge::SetApplicationIdentifier("com.quillfen.shelfpack");
        KitTest::TearDown();
    }
    // Kept by the fixture as well as handed to the bridge, so a test can change the phone between
    // calls and read what was recorded. Each test gets a new one with no calls on it.
    std::shared_ptr<RecordingAndroidBridge> phone = std::make_shared<RecordingAndroidBridge>();
};

TEST_F(NativeUtilsTest, FoldersAndVersionComeFromTheActivity) {
    EXPECT_EQ(NativeUtils::GetDataDirectory(), "/data/user/0/app/files");
    EXPECT_EQ(NativeUtils::GetCacheDirectory(), "/data/user/0/app/cache");
    // Drops the calls made by the two folder lookups, so that the list below belongs to GetVersion
    // alone.
    phone->ClearCalls();
    EXPECT_EQ(NativeUtils::GetVersion(), "1.2.3");
    // The package asked about is the one the activity reports, not the identifier set in SetUp.
    EXPECT_EQ(phone->Calls(), (Calls{"currentActivity", "getPackageName", "getPackageInfo(com.example.game, 0)"}));
    EXPECT_EQ(NativeUtils::GetBuildNumber(), "45");
    EXPECT_EQ(NativeUtils::GetLanguage(), "en");
    // The second answer follows the change, so the language is asked for on each call and not
    // remembered.
    phone->Language = "ja";
    EXPECT_EQ(NativeUtils::GetLanguage(), "ja");
}

TEST_F(NativeUtilsTest, DisplaySizeUsesRealMetricsFromApiLevelSeventeen) {
    struct Case {
        int Api;
        const char* MetricsCall;
        float Height;
    };
    // Only the heights differ (1200 and 1280), so the height tells which of the two metrics was
    // used. The last two numbers are the density and the scaled density.
    phone->Metrics = {720, 1200, 2.0f, 2.5f};
    phone->RealMetrics = {720, 1280, 2.0f, 2.5f};
    // Both sides of the switch: API 16 gives 1200 / 2.5 = 480 and API 17 gives 1280 / 2.5 = 512.
    // The width is 720 / 2.5 = 288 on both; the plain density of 2.0 would give 360.
    for (const Case& c : {Case{16, "getMetrics", 480.0f}, Case{17, "getRealMetrics", 512.0f}}) {
        phone->Api = c.Api;
        phone->ClearCalls();
        EXPECT_FLOAT_EQ(NativeUtils::GetHeight(), c.Height) << c.Api;
        EXPECT_EQ(phone->Calls(), (Calls{"currentActivity", "SDK_INT", c.MetricsCall})) << c.Api;
        // Scaled density (font scale included), not the plain density.
        EXPECT_FLOAT_EQ(NativeUtils::GetWidth(), 288.0f) << c.Api;
        EXPECT_FLOAT_EQ(NativeUtils::GetScale(), 2.5f) << c.Api;
    }
    EXPECT_EQ(NativeUtils::GetSafeAreaTop(), 0);
    EXPECT_EQ(NativeUtils::GetSafeAreaBottom(), 0);
}

TEST_F(NativeUtilsTest, FeedbackPlaysItsPulseOrPatternOnEveryApiLevel) {
    struct Case {
        Feedback Type;
        // The platform call expected below API 26 and from it on; nullopt means that the phone
        // must not be touched at all.
        std::optional<std::string> Before26, From26;
    };
    const Case cases[] = {
        {Feedback::ImpactLight, "vibrate(1ms)", "vibrate(oneShot 1ms amplitude -1)"},
        {Feedback::ImpactMedium, "vibrate(5ms)", "vibrate(oneShot 5ms amplitude -1)"},
        {Feedback::ImpactHeavy, "vibrate(10ms)", "vibrate(oneShot 10ms amplitude -1)"},
        {Feedback::NotificationSuccess, "vibrate(pattern 0,5,100,5 repeat -1)",
         "vibrate(waveform 0,5,100,5 repeat -1)"},
        {Feedback::NotificationWarning, "vibrate(pattern 0,5,200,5 repeat -1)",
         "vibrate(waveform 0,5,200,5 repeat -1)"},
        {Feedback::NotificationError, "vibrate(pattern 0,5,50,5,50,5 repeat -1)",
         "vibrate(waveform 0,5,50,5,50,5 repeat -1)"},
        {Feedback::Selection, "vibrate(1ms)", "vibrate(oneShot 1ms amplitude -1)"},
        {static_cast<Feedback>(7), std::nullopt, std::nullopt},
        {static_cast<Feedback>(-1), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The last level with the plain vibrate calls and the first with one-shot and waveform
        // effects.
        for (int api : {25, 26}) {
            phone->Api = api;
            phone->ClearCalls();
            NativeUtils::HapticFeedback(c.Type);
            const auto& expected = api < 26 ? c.Before26 : c.From26;
            Calls want;
            // For a value outside the enum, such as 7 or -1, the list stays empty: the helper has
            // to give up before it even asks for the activity.
            if (expected) want = {"currentActivity", "getSystemService(vibrator)", "SDK_INT", *expected};
            EXPECT_EQ(phone->Calls(), want) << static_cast<int>(c.Type) << " api " << api;
        }
    }
    EXPECT_TRUE(NativeUtils::IsHapticFeedbackSupported());
}

// The identifier in the opened address is the one set in SetUp; the id passed in is ignored.
TEST_F(NativeUtilsTest, ReviewPageIsTheAppsOwnWhateverIdIsGiven) {
    NativeUtils::OpenReview("id1234567890");
    NativeUtils::ShowWebView("https://help.test/faq");
    EXPECT_EQ(Engine::Application::OpenedURLs(),
              (Calls{"https://store.test/store/apps/details?id=com.quillfen.test", "https://help.test/faq"}));
}

TEST_F(NativeUtilsTest, ReviewDialogButtonsAnswerThroughTheCallback) {
    std::vector<bool> answers;
    NativeUtils::OpenReviewDialog("ios", "Enjoying?", "Rate us", "Sure", "Later",
                                  [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(phone->Calls(), (Calls{"currentActivity", "new AlertDialog.Builder", "dialog.setTitle(Enjoying?)",
                                     "dialog.setMessage(Rate us)", "dialog.setPositiveButton(Sure, listener)",
                                     "dialog.setNegativeButton(Later, listener)", "dialog.show"}));
    // Nothing is answered until the player presses a button.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
    // Clicking "no" first shows that it answers false and opens nothing, because the single
    // address checked below can then only come from the "yes" click.
    phone->ClickNegative();
    phone->ClickPositive();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Engine::Application::OpenedURLs(), Calls{"https://store.test/store/apps/details?id=com.quillfen.test"});

    // Without a callback the buttons still work and the page still opens.
    NativeUtils::OpenReviewDialog("ios", "t", "m", "ok", "no", nullptr);
    EXPECT_NO_THROW(phone->ClickNegative());
    EXPECT_NO_THROW(phone->ClickPositive());
    // One page from the first dialog and one from this "yes"; the "no" click adds none.
    EXPECT_EQ(Engine::Application::OpenedURLs().size(), 2u);
}

// The OK button is recorded without a listener, unlike the review dialog's buttons, so pressing it
// has no callback to run.
TEST_F(NativeUtilsTest, AlertHasOneOkButtonThatOnlyCloses) {
    NativeUtils::Alert("Saved", "Your progress is safe.");
    EXPECT_EQ(phone->Calls(),
              (Calls{"currentActivity", "new AlertDialog.Builder", "dialog.setTitle(Saved)",
                     "dialog.setMessage(Your progress is safe.)", "dialog.setPositiveButton(OK)", "dialog.show"}));
}

TEST_F(NativeUtilsTest, PlatformFailuresReachTheCaller) {
    // This failure is used up by one call: the first lookup throws and the next one answers
    // normally, which also shows that the helper keeps no failed state.
    phone->FolderFailure = [] { throw std::runtime_error("java.io.IOException"); };
    EXPECT_THROW(NativeUtils::GetDataDirectory(), std::runtime_error);
    EXPECT_EQ(NativeUtils::GetDataDirectory(), "/data/user/0/app/files");

    phone->HasVibrator = false;
    EXPECT_THROW(NativeUtils::HapticFeedback(Feedback::ImpactHeavy), std::runtime_error);

    // Stays false to the end of the test, so each helper below that needs the activity throws.
    phone->HasActivity = false;
    EXPECT_THROW(NativeUtils::GetCacheDirectory(), std::runtime_error);
    EXPECT_THROW(NativeUtils::GetVersion(), std::runtime_error);
    EXPECT_THROW(NativeUtils::GetWidth(), std::runtime_error);
    EXPECT_THROW(NativeUtils::Alert("a", "b"), std::runtime_error);
    // The safe area is a constant 0 that does not involve the activity, so it still answers
    // without one.
    EXPECT_EQ(NativeUtils::GetSafeAreaTop(), 0);
}

}  // namespace
