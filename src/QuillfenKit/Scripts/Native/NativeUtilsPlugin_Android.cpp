/*
 * Answers the device calls through the Android bridge. Paths, versions, display metrics and
 * dialogs come from the current activity, which is looked up on each call and not stored, while
 * web and store pages go to the engine's URL opener. Haptic feedback turns a feedback type into a
 * single pulse or a pattern, then picks the vibrator call that suits the API level.
 */
#include "QuillfenKit/Scripts/Native/NativeUtilsPlugin_Android.h"

#include <memory>
#include <stdexcept>

#include "Engine/Application.h"
#include "Services/Android/AndroidBridge.h"
#include "Services/Android/VibrationEffect.h"

namespace Quillfen {

using Services::Android::AndroidBridge;
using Services::Android::DisplayMetrics;
using Services::Android::IAndroidActivity;
using Services::Android::IVibrator;
using Services::Android::VibrationEffect;

// Turns a missing activity into an exception, so callers can use the reference without a check.
// NativeUtils does not catch it, so it reaches the caller there.
IAndroidActivity& NativeUtilsPlugin_Android::jCurrentActivity() {
    IAndroidActivity* activity = AndroidBridge::Current().CurrentActivity();
    if (!activity) throw std::runtime_error("The player has no current activity");
    return *activity;
}

int NativeUtilsPlugin_Android::apiLevel() { return AndroidBridge::Current().ApiLevel(); }

DisplayMetrics NativeUtilsPlugin_Android::getMetrics() {
    IAndroidActivity& activity = jCurrentActivity();
    // Before API level 17 only the app area can be asked for; later the full screen, system bars included.
    return apiLevel() < 17 ? activity.DefaultDisplayMetrics() : activity.DefaultDisplayRealMetrics();
}

std::string NativeUtilsPlugin_Android::GetDataDirectory() { return jCurrentActivity().FilesDirCanonicalPath(); }
std::string NativeUtilsPlugin_Android::GetCacheDirectory() { return jCurrentActivity().CacheDirCanonicalPath(); }

std::string NativeUtilsPlugin_Android::GetVersion() {
    IAndroidActivity& activity = jCurrentActivity();
    // The 0 is the flags argument: only the basic package record is asked for, which already holds
    // the version.
    return activity.GetPackageInfo(activity.PackageName(), 0).VersionName;
}

std::string NativeUtilsPlugin_Android::GetBuildNumber() {
    IAndroidActivity& activity = jCurrentActivity();
    // The version code is a number, separate from the version name shown to players.
    return std::to_string(activity.GetPackageInfo(activity.PackageName(), 0).VersionCode);
}

float NativeUtilsPlugin_Android::GetWidth() {
    const DisplayMetrics m = getMetrics();
    // At a scaled density of 3, 1080 pixels give 360 units. On Android this density also follows
    // the user's font size setting, so the result can change with it.
    return static_cast<float>(m.WidthPixels) / m.ScaledDensity;
}

float NativeUtilsPlugin_Android::GetHeight() {
    const DisplayMetrics m = getMetrics();
    // Uses the same metrics and divisor as the width, so the two can be compared directly.
    return static_cast<float>(m.HeightPixels) / m.ScaledDensity;
}

float NativeUtilsPlugin_Android::GetScale() { return getMetrics().ScaledDensity; }

void NativeUtilsPlugin_Android::ShowWebView(const std::string& url) { Engine::Application::OpenURL(url); }

std::string NativeUtilsPlugin_Android::GetLanguage() { return AndroidBridge::Current().DefaultLocaleLanguage(); }

void NativeUtilsPlugin_Android::OpenReview(const std::string& appId) {
    Engine::Application::OpenURL(StoreReviewPage(AndroidBridge::Current().StoreAddressPrefix(), appId));
}

void NativeUtilsPlugin_Android::OpenReviewDialog(const std::string& appId, const std::string& title,
                                                 const std::string& message, const std::string& okButton,
                                                 const std::string& cancelButton, std::function<void(bool)> callback) {
    auto builder = jCurrentActivity().NewAlertDialogBuilder();
    builder->SetTitle(title);
    builder->SetMessage(message);
    // The page address is taken when the player presses the button, like every other platform question.
    builder->SetPositiveButton(
        okButton, std::make_shared<AndroidOnClickListener>([appId, callback](int32_t) {
            // The id and the callback are captured by copy, because the press can come after this
            // method has returned and its reference parameters are gone.
            Engine::Application::OpenURL(StoreReviewPage(AndroidBridge::Current().StoreAddressPrefix(), appId));
            // Runs after the page has been requested. The check is needed because calling an empty
            // std::function throws.
            if (callback) callback(true);
        }));
    builder->SetNegativeButton(cancelButton, std::make_shared<AndroidOnClickListener>([callback](int32_t) {
                                   // Declining opens nothing and only reports false. The callback
                                   // is tied to the two buttons; no listener is set here for other
                                   // ways of closing the dialog.
                                   if (callback) callback(false);
                               }));
    builder->Show();
}

void NativeUtilsPlugin_Android::Alert(const std::string& title, const std::string& message) {
    auto builder = jCurrentActivity().NewAlertDialogBuilder();
    builder->SetTitle(title);
    builder->SetMessage(message);
    // With no listener, pressing the button just closes the dialog.
    builder->SetPositiveButton("OK", nullptr);
    builder->Show();
}

void NativeUtilsPlugin_Android::HapticFeedback(FeedbackType type) {
    switch (type) {
        case FeedbackType::ImpactLight:
            // The impacts differ only in length, 1, 5 or 10 milliseconds, since the amplitude
            // stays at the default.
            hapticFeedbackImpact(1);
            break;
        case FeedbackType::ImpactMedium:
            hapticFeedbackImpact(5);
            break;
        case FeedbackType::ImpactHeavy:
            hapticFeedbackImpact(10);
            break;
        case FeedbackType::NotificationSuccess:
            // Entries alternate between waiting and vibrating, starting with a wait: no delay, 5
            // ms on, 100 ms off, 5 ms on, so two pulses within 110 ms.
            hapticFeedbackWave({0, 5, 100, 5});
            break;
        case FeedbackType::NotificationWarning:
            // Two pulses as for success, but with twice the gap.
            hapticFeedbackWave({0, 5, 200, 5});
            break;
        case FeedbackType::NotificationError:
            // Three pulses with 50 ms gaps, 115 ms in all.
            hapticFeedbackWave({0, 5, 50, 5, 50, 5});
            break;
        case FeedbackType::Selection:
            hapticFeedbackImpact(1);
            break;
        // A number cast to the enum that matches no case gives no vibration.
        default:
            break;
    }
}

namespace {

// Raises an exception for a missing service, so both haptic methods can use the result directly.
IVibrator& Vibrator(IAndroidActivity& activity) {
    IVibrator* vibrator = activity.VibratorService();
    if (!vibrator) throw std::runtime_error("The device has no vibrator service");
    return *vibrator;
}

}  // namespace

void NativeUtilsPlugin_Android::hapticFeedbackImpact(int64_t time) {
    IVibrator& vibrator = Vibrator(jCurrentActivity());
    // VibrationEffect exists from API level 26 on; older systems take the bare duration.
    if (apiLevel() >= 26) {
        vibrator.Vibrate(VibrationEffect::CreateOneShot(time, VibrationEffect::DefaultAmplitude));
    } else {
        vibrator.Vibrate(time);
    }
}

void NativeUtilsPlugin_Android::hapticFeedbackWave(const std::vector<int64_t>& times) {
    IVibrator& vibrator = Vibrator(jCurrentActivity());
    if (apiLevel() >= 26) {
        // The -1 means the pattern plays once. An index of 0 or more would repeat it from that
        // entry until cancelled.
        vibrator.Vibrate(VibrationEffect::CreateWaveform(times, -1));
    } else {
        vibrator.Vibrate(times, -1);
    }
}

}  // namespace Quillfen
