#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Quillfen {
class NativeUtilsPlugin;
}

namespace Quillfen::Native {

// Device services the engine does not offer directly: storage folders, version, screen size in density units,
// language, web pages, the store's review page, alert dialogs and short vibrations. Every call goes to the
// Android plugin.
class NativeUtils {
public:
    enum class FeedbackType : int32_t {
        ImpactLight = 0,
        ImpactMedium = 1,
        ImpactHeavy = 2,
        NotificationSuccess = 3,
        NotificationWarning = 4,
        NotificationError = 5,
        Selection = 6,
    };

    NativeUtils() = default;

    static std::string GetDataDirectory();
    static std::string GetCacheDirectory();
    static std::string GetVersion();
    static std::string GetBuildNumber();
    static float GetWidth();
    static float GetHeight();
    static float GetScale();
    static float GetSafeAreaTop();
    static float GetSafeAreaBottom();
    static void ShowWebView(const std::string& url);
    static std::string GetLanguage();
    // Both review calls open the page of this app's own package, whatever id they are given.
    static void OpenReview(const std::string& iosAppID);
    static void OpenReviewDialog(const std::string& iosAppID, const std::string& title, const std::string& message,
                                 const std::string& okButton, const std::string& cancelButton,
                                 std::function<void(bool)> callback);
    static void Alert(const std::string& title, const std::string& message);
    static bool IsHapticFeedbackSupported();
    static void HapticFeedback(FeedbackType type);

private:
    static NativeUtilsPlugin& plugin();
};

}  // namespace Quillfen::Native
