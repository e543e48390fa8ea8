#pragma once

#include <string>

#include "QuillfenKit/Scripts/Native/NativeUtilsPlugin.h"

namespace Quillfen {

// The native utilities away from the phone: engine values where the engine has them, fixed answers elsewhere;
// dialogs and vibrations do nothing.
class NativeUtilsPlugin_Stub : public NativeUtilsPlugin {
public:
    std::string GetDataDirectory() override;
    std::string GetCacheDirectory() override;
    std::string GetVersion() override;
    std::string GetBuildNumber() override;
    float GetWidth() override;
    float GetHeight() override;
    float GetScale() override { return 1; }
    float GetSafeAreaTop() override { return 0; }
    float GetSafeAreaBottom() override { return 0; }
    void ShowWebView(const std::string& url) override;
    // The system language's English name ("English", "Japanese").
    std::string GetLanguage() override;
    void OpenReview(const std::string& appId) override;
    void OpenReviewDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&, std::function<void(bool)>) override {}
    void Alert(const std::string&, const std::string&) override {}
    bool IsHapticFeedbackSupported() override { return false; }
    void HapticFeedback(FeedbackType) override {}

    // Where review links point; a placeholder until a store listing exists.
    static void SetStoreAddressPrefix(std::string prefix) { s_storeAddressPrefix = std::move(prefix); }

private:
    static inline std::string s_storeAddressPrefix = "https://store.example";
};

}  // namespace Quillfen
