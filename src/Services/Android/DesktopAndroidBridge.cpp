/*
 * Answers Android platform queries from the desktop engine. The bridge owns one activity, which
 * takes folders, version and window size from the engine and the package name from AndroidBridge.
 * Vibrations go to Haptics, and dialogs end as a log line.
 */
#include "Services/Android/DesktopAndroidBridge.h"

#include <filesystem>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Screen.h"
#include "Services/Android/AndroidBridge.h"
#include "Services/Haptics/Haptics.h"

namespace Services::Android {
namespace {

std::string CanonicalFolder(const std::filesystem::path& dir) {
    // The phone's folders always exist; make sure the desktop's do too before resolving them.
    std::filesystem::create_directories(dir);
    // canonical throws for a path that doesn't exist, hence the creation first.
    return std::filesystem::canonical(dir).string();
}

// Nobody can press a button of a logged dialog: it shows as one log line.
class LoggedAlertDialogBuilder : public IAlertDialogBuilder {
public:
    void SetTitle(const std::string& title) override { _title = title; }
    void SetMessage(const std::string& message) override { _message = message; }
    // The listener is dropped here and in SetNegativeButton, so code waiting for a click gets no
    // answer from this builder.
    void SetPositiveButton(const std::string& text, std::shared_ptr<IDialogClickListener>) override { _ok = text; }
    void SetNegativeButton(const std::string& text, std::shared_ptr<IDialogClickListener>) override { _cancel = text; }
    void Show() override {
        std::string line = "[Dialog] " + _title + ": " + _message + " [" + _ok + "]";
        // An empty negative text counts as no button. Title "Quit", message "Sure?", buttons "Yes"
        // and "No" give "[Dialog] Quit: Sure? [Yes] [No]".
        if (!_cancel.empty()) line += " [" + _cancel + "]";
        Engine::Log::Info(line);
    }

private:
    std::string _title, _message, _ok, _cancel;
};

class DesktopVibrator : public IVibrator {
public:
    // Durations, patterns, repeats and effects are all ignored: each overload triggers the same
    // single haptic.
    void Vibrate(int64_t) override { Haptics::Haptics::Vibrate(); }
    void Vibrate(const std::vector<int64_t>&, int) override { Haptics::Haptics::Vibrate(); }
    void Vibrate(const VibrationEffect&) override { Haptics::Haptics::Vibrate(); }
};

class DesktopActivity : public IAndroidActivity {
public:
    std::string FilesDirCanonicalPath() override { return CanonicalFolder(Engine::Application::DataDirectory()); }
    std::string CacheDirCanonicalPath() override { return CanonicalFolder(Engine::Application::CacheDirectory()); }
    std::string PackageName() override { return AndroidBridge::ApplicationIdentifier(); }
    // The package name and flags are ignored, and the version code is always 1.
    PackageInfo GetPackageInfo(const std::string&, int) override { return {Engine::Application::Version(), 1}; }
    DisplayMetrics DefaultDisplayMetrics() override { return WindowMetrics(); }
    DisplayMetrics DefaultDisplayRealMetrics() override { return WindowMetrics(); }
    std::unique_ptr<IAlertDialogBuilder> NewAlertDialogBuilder() override {
        return std::make_unique<LoggedAlertDialogBuilder>();
    }
    IVibrator* VibratorService() override { return &_vibrator; }

private:
    static DisplayMetrics WindowMetrics() {
        // Android's density is relative to 160 dpi: a 240 dpi screen gives 1.5. The same value
        // serves as scaled density, so no font scale is applied.
        const float density = Engine::Screen::Dpi() / 160.0f;
        return {Engine::Screen::Width(), Engine::Screen::Height(), density, density};
    }
    DesktopVibrator _vibrator;
};

}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge() : _activity(std::make_unique<DesktopActivity>()) {}
DesktopAndroidBridge::~DesktopAndroidBridge() = default;

std::string DesktopAndroidBridge::DefaultLocaleLanguage() { return Engine::Application::SystemLanguage(); }

}  // namespace Services::Android
