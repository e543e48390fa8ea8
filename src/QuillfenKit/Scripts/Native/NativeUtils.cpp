/*
 * Forwards the static device calls to one plugin object, which is created on the first call and
 * kept until the program ends. No answers are stored here, so each query asks the plugin again.
 * The two review calls are the exception to plain forwarding: they replace the id they are given
 * with this app's own package identifier.
 */
#include "QuillfenKit/Scripts/Native/NativeUtils.h"

#include <memory>

#include "QuillfenKit/Scripts/Native/NativeUtilsPlugin_Android.h"
#include "Services/Android/AndroidBridge.h"

namespace Quillfen::Native {

// The local static is built once, even if several threads make the first call together. Its
// pointer is const, so the plugin cannot be swapped afterwards.
NativeUtilsPlugin& NativeUtils::plugin() {
    static const std::unique_ptr<NativeUtilsPlugin> s_plugin = std::make_unique<NativeUtilsPlugin_Android>();
    return *s_plugin;
}

std::string NativeUtils::GetDataDirectory() { return plugin().GetDataDirectory(); }
std::string NativeUtils::GetCacheDirectory() { return plugin().GetCacheDirectory(); }
std::string NativeUtils::GetVersion() { return plugin().GetVersion(); }
std::string NativeUtils::GetBuildNumber() { return plugin().GetBuildNumber(); }
float NativeUtils::GetWidth() { return plugin().GetWidth(); }
float NativeUtils::GetHeight() { return plugin().GetHeight(); }
float NativeUtils::GetScale() { return plugin().GetScale(); }
float NativeUtils::GetSafeAreaTop() { return plugin().GetSafeAreaTop(); }
float NativeUtils::GetSafeAreaBottom() { return plugin().GetSafeAreaBottom(); }
void NativeUtils::ShowWebView(const std::string& url) { plugin().ShowWebView(url); }
std::string NativeUtils::GetLanguage() { return plugin().GetLanguage(); }

// The parameter has no name because it is not used.
void NativeUtils::OpenReview(const std::string&) {
    plugin().OpenReview(Services::Android::AndroidBridge::ApplicationIdentifier());
}

void NativeUtils::OpenReviewDialog(const std::string&, const std::string& title, const std::string& message,
                                   const std::string& okButton, const std::string& cancelButton,
                                   std::function<void(bool)> callback) {
    // The callback arrived by value, so it can be moved on instead of copied.
    plugin().OpenReviewDialog(Services::Android::AndroidBridge::ApplicationIdentifier(), title, message, okButton,
                              cancelButton, std::move(callback));
}

void NativeUtils::Alert(const std::string& title, const std::string& message) { plugin().Alert(title, message); }
bool NativeUtils::IsHapticFeedbackSupported() { return plugin().IsHapticFeedbackSupported(); }
void NativeUtils::HapticFeedback(FeedbackType type) { plugin().HapticFeedback(type); }

}  // namespace Quillfen::Native
