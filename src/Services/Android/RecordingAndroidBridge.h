#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Services/Android/IAndroidBridge.h"

namespace Services::Android {

// A scriptable phone for tests: set what the platform answers, then read the calls it received, in order
// ("getRealMetrics", "vibrate(oneShot 5ms amplitude -1)", "dialog.setTitle(Rate us)", ...), and press the
// buttons of the dialogs it showed.
class RecordingAndroidBridge : public IAndroidBridge {
public:
    struct ShownDialog {
        std::string Title, Message, PositiveText, NegativeText;
        std::shared_ptr<IDialogClickListener> Positive, Negative;
    };

    // What the platform answers.
    int Api = 30;
    bool HasActivity = true;
    bool HasVibrator = true;
    std::string FilesDir = "/data/user/0/app/files";
    std::string CacheDir = "/data/user/0/app/cache";
    std::string Package = "com.example.game";
    PackageInfo Info{"1.2.3", 45};
    DisplayMetrics Metrics{1080, 2200, 2.625f, 2.625f};
    DisplayMetrics RealMetrics{1080, 2400, 2.625f, 2.625f};
    std::string Language = "en";
    std::string StorePrefix = "https://store.test";
    // Raised by the next folder lookup (an I/O error of the platform), then cleared.
    std::function<void()> FolderFailure;

    RecordingAndroidBridge();
    ~RecordingAndroidBridge() override;

    int ApiLevel() override;
    IAndroidActivity* CurrentActivity() override;
    std::string DefaultLocaleLanguage() override;
    std::string StoreAddressPrefix() override { return StorePrefix; }

    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    const std::vector<ShownDialog>& Dialogs() const { return _dialogs; }
    // Presses a button of the last shown dialog, as the player would; no listener, no call.
    void ClickPositive();
    void ClickNegative();

    void Record(std::string call) { _calls.push_back(std::move(call)); }
    void AddDialog(ShownDialog dialog) { _dialogs.push_back(std::move(dialog)); }

private:
    std::vector<std::string> _calls;
    std::vector<ShownDialog> _dialogs;
    std::unique_ptr<IAndroidActivity> _activity;
};

}  // namespace Services::Android
