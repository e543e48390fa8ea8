/*
 * Simulates the Android platform for tests: calls are written as text to the bridge's record, and
 * answers come from fields the test sets on it. The activity, its vibrator and the dialog builders
 * hold a reference back to the bridge, so they must not outlive it. A dialog collects its texts
 * and listeners in the builder, reaches the bridge on Show, and can then be clicked through
 * ClickPositive or ClickNegative.
 */
#include "Services/Android/RecordingAndroidBridge.h"

#include <stdexcept>

namespace Services::Android {
namespace {

// Joins with commas and no spaces: 0, 200, 100 becomes "0,200,100", and an empty list an empty
// string.
std::string Join(const std::vector<int64_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out.push_back(',');
        out.append(std::to_string(values[i]));
    }
    return out;
}

class RecordingVibrator : public IVibrator {
public:
    explicit RecordingVibrator(RecordingAndroidBridge& bridge) : _bridge(bridge) {}
    void Vibrate(int64_t ms) override { _bridge.Record("vibrate(" + std::to_string(ms) + "ms)"); }
    // A pattern of 0 and 200 with repeat -1 is recorded as "vibrate(pattern 0,200 repeat -1)".
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        _bridge.Record("vibrate(pattern " + Join(pattern) + " repeat " + std::to_string(repeat) + ")");
    }
    void Vibrate(const VibrationEffect& e) override {
        // Any kind other than OneShot is recorded as a waveform, with its repeat index in place of
        // the amplitude.
        if (e.What == VibrationEffect::Kind::OneShot)
            _bridge.Record("vibrate(oneShot " + Join(e.Timings) + "ms amplitude " + std::to_string(e.Amplitude) + ")");
        else
            _bridge.Record("vibrate(waveform " + Join(e.Timings) + " repeat " + std::to_string(e.Repeat) + ")");
    }

private:
    RecordingAndroidBridge& _bridge;
};

class RecordingDialogBuilder : public IAlertDialogBuilder {
public:
    explicit RecordingDialogBuilder(RecordingAndroidBridge& bridge) : _bridge(bridge) {}
    void SetTitle(const std::string& title) override {
        _bridge.Record("dialog.setTitle(" + title + ")");
        _dialog.Title = title;
    }
    void SetMessage(const std::string& message) override {
        _bridge.Record("dialog.setMessage(" + message + ")");
        _dialog.Message = message;
    }
    void SetPositiveButton(const std::string& text, std::shared_ptr<IDialogClickListener> listener) override {
        // The record tells whether a listener was given, so a test can tell a button that only
        // closes the dialog from one that acts.
        _bridge.Record("dialog.setPositiveButton(" + text + (listener ? ", listener)" : ")"));
        _dialog.PositiveText = text;
        _dialog.Positive = std::move(listener);
    }
    void SetNegativeButton(const std::string& text, std::shared_ptr<IDialogClickListener> listener) override {
        _bridge.Record("dialog.setNegativeButton(" + text + (listener ? ", listener)" : ")"));
        _dialog.NegativeText = text;
        _dialog.Negative = std::move(listener);
    }
    void Show() override {
        _bridge.Record("dialog.show");
        // The bridge learns of the dialog only here; one that is built but not shown can't be
        // clicked.
        _bridge.AddDialog(_dialog);
    }

private:
    RecordingAndroidBridge& _bridge;
    RecordingAndroidBridge::ShownDialog _dialog;
};

class RecordingActivity : public IAndroidActivity {
public:
    explicit RecordingActivity(RecordingAndroidBridge& bridge) : _bridge(bridge), _vibrator(bridge) {}

    std::string FilesDirCanonicalPath() override {
        _bridge.Record("getFilesDir");
        // Runs after the recording, so a folder request that fails still appears in the record.
        FailIfScripted();
        return _bridge.FilesDir;
    }
    std::string CacheDirCanonicalPath() override {
        _bridge.Record("getCacheDir");
        FailIfScripted();
        return _bridge.CacheDir;
    }
    std::string PackageName() override {
        _bridge.Record("getPackageName");
        return _bridge.Package;
    }
    PackageInfo GetPackageInfo(const std::string& packageName, int flags) override {
        _bridge.Record("getPackageInfo(" + packageName + ", " + std::to_string(flags) + ")");
        // Returns the scripted record whatever package name is asked for; the name and flags show
        // up only in the recorded call.
        return _bridge.Info;
    }
    DisplayMetrics DefaultDisplayMetrics() override {
        _bridge.Record("getMetrics");
        return _bridge.Metrics;
    }
    DisplayMetrics DefaultDisplayRealMetrics() override {
        _bridge.Record("getRealMetrics");
        return _bridge.RealMetrics;
    }
    std::unique_ptr<IAlertDialogBuilder> NewAlertDialogBuilder() override {
        _bridge.Record("new AlertDialog.Builder");
        return std::make_unique<RecordingDialogBuilder>(_bridge);
    }
    IVibrator* VibratorService() override {
        _bridge.Record("getSystemService(vibrator)");
        return _bridge.HasVibrator ? &_vibrator : nullptr;
    }

private:
    // Fires a scripted folder failure once, for whichever folder is asked for first. If the script
    // returns without throwing, the caller carries on and returns its folder.
    void FailIfScripted() {
        if (!_bridge.FolderFailure) return;
        auto fail = std::move(_bridge.FolderFailure);
        // Cleared before the call because fail() may throw, and moving from the field need not
        // leave it empty. Otherwise the next folder request could fail too.
        _bridge.FolderFailure = nullptr;
        fail();
    }

    RecordingAndroidBridge& _bridge;
    RecordingVibrator _vibrator;
};

}  // namespace

// The bridge is still under construction here, so the activity's constructor may only store the
// reference, not call through it.
RecordingAndroidBridge::RecordingAndroidBridge() : _activity(std::make_unique<RecordingActivity>(*this)) {}
RecordingAndroidBridge::~RecordingAndroidBridge() = default;

int RecordingAndroidBridge::ApiLevel() {
    Record("SDK_INT");
    return Api;
}

IAndroidActivity* RecordingAndroidBridge::CurrentActivity() {
    Record("currentActivity");
    // The request is recorded even when the answer is null.
    return HasActivity ? _activity.get() : nullptr;
}

std::string RecordingAndroidBridge::DefaultLocaleLanguage() {
    Record("Locale.getDefault().getLanguage");
    return Language;
}

// Clicks the most recently shown dialog, which stays in the list, so it can be clicked again. A
// button without a listener does nothing, while clicking before any dialog was shown throws.
void RecordingAndroidBridge::ClickPositive() {
    if (_dialogs.empty()) throw std::logic_error("no dialog was shown");
    // The local pointer shares ownership, so the listener survives its own OnClick even if that
    // shows another dialog and changes the list.
    if (auto l = _dialogs.back().Positive) l->OnClick(IAlertDialogBuilder::ButtonPositive);
}

void RecordingAndroidBridge::ClickNegative() {
    if (_dialogs.empty()) throw std::logic_error("no dialog was shown");
    if (auto l = _dialogs.back().Negative) l->OnClick(IAlertDialogBuilder::ButtonNegative);
}

}  // namespace Services::Android
