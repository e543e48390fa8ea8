/*
 * Defines the interface through which NativeUtils reaches a platform, together with a helper that
 * builds store page addresses. It includes NativeUtils.h for the nested FeedbackType, while that
 * header only forward-declares this class, which keeps the two from including each other.
 */
#pragma once

#include <functional>
#include <string>

#include "QuillfenKit/Scripts/Native/NativeUtils.h"

namespace Quillfen {

// One platform's answers to the native utilities.
class NativeUtilsPlugin {
public:
    using FeedbackType = Native::NativeUtils::FeedbackType;

    // Needed because NativeUtils owns the plugin, and destroys it, through a pointer to this base.
    virtual ~NativeUtilsPlugin() = default;
    virtual std::string GetDataDirectory() = 0;
    virtual std::string GetCacheDirectory() = 0;
    virtual std::string GetVersion() = 0;
    virtual std::string GetBuildNumber() = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual float GetScale() = 0;
    virtual float GetSafeAreaTop() = 0;
    virtual float GetSafeAreaBottom() = 0;
    virtual void ShowWebView(const std::string& url) = 0;
    virtual std::string GetLanguage() = 0;
    virtual void OpenReview(const std::string& appId) = 0;
    virtual void OpenReviewDialog(const std::string& appId, const std::string& title, const std::string& message,
                                  const std::string& okButton, const std::string& cancelButton,
                                  std::function<void(bool)> callback) = 0;
    virtual void Alert(const std::string& title, const std::string& message) = 0;
    virtual bool IsHapticFeedbackSupported() = 0;
    virtual void HapticFeedback(FeedbackType type) = 0;

    // The store's app-details page of a package, under the store's web address.
    static std::string StoreReviewPage(const std::string& prefix, const std::string& appId) {
        // The joined path brings its own leading slash, so the prefix should not end in one. The
        // id is inserted as it stands, without escaping: "a.b" ends the address with "id=a.b".
        return prefix + "/store/apps/details?id=" + appId;
    }
};

}  // namespace Quillfen
