#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QuillfenKit/Scripts/Native/NativeUtilsPlugin.h"
#include "Services/Android/DisplayMetrics.h"
#include "Services/Android/IAndroidActivity.h"
#include "Services/Android/IDialogClickListener.h"

namespace Quillfen {

// The native utilities on the phone, through the Android bridge. The activity and the API level are asked for
// anew on every call; platform failures reach the caller.
class NativeUtilsPlugin_Android : public NativeUtilsPlugin {
public:
    // A dialog button's listener: hands the platform's button code to its action.
    class AndroidOnClickListener : public Services::Android::IDialogClickListener {
    public:
        explicit AndroidOnClickListener(std::function<void(int32_t)> action) : action(std::move(action)) {}
        void OnClick(int which) override { action(which); }

    private:
        std::function<void(int32_t)> action;
    };

    std::string GetDataDirectory() override;
    std::string GetCacheDirectory() override;
    std::string GetVersion() override;
    std::string GetBuildNumber() override;
    float GetWidth() override;
    float GetHeight() override;
    float GetScale() override;
    float GetSafeAreaTop() override { return 0; }
    float GetSafeAreaBottom() override { return 0; }
    void ShowWebView(const std::string& url) override;
    std::string GetLanguage() override;
    void OpenReview(const std::string& appId) override;
    void OpenReviewDialog(const std::string& appId, const std::string& title, const std::string& message,
                          const std::string& okButton, const std::string& cancelButton,
                          std::function<void(bool)> callback) override;
    void Alert(const std::string& title, const std::string& message) override;
    bool IsHapticFeedbackSupported() override { return true; }
    void HapticFeedback(FeedbackType type) override;

private:
    static Services::Android::IAndroidActivity& jCurrentActivity();
    static int apiLevel();
    static Services::Android::DisplayMetrics getMetrics();
    static void hapticFeedbackImpact(int64_t time);
    static void hapticFeedbackWave(const std::vector<int64_t>& times);
};

}  // namespace Quillfen
