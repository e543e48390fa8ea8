/*
 * Passes path, version, screen size and web page requests straight to the engine, turning paths
 * into strings and sizes into floats. Two answers take more work: the language name is looked up
 * in a table of codes, and the review page is built from the class's shared store prefix and the
 * app id. Nothing is cached between calls.
 */
#include "QuillfenKit/Scripts/Native/NativeUtilsPlugin_Stub.h"

#include <utility>

#include "Engine/Application.h"
#include "Engine/Screen.h"

namespace Quillfen {

std::string NativeUtilsPlugin_Stub::GetDataDirectory() { return Engine::Application::DataDirectory().string(); }
std::string NativeUtilsPlugin_Stub::GetCacheDirectory() { return Engine::Application::CacheDirectory().string(); }
std::string NativeUtilsPlugin_Stub::GetVersion() { return Engine::Application::Version(); }
std::string NativeUtilsPlugin_Stub::GetBuildNumber() { return Engine::Application::Version(); }
float NativeUtilsPlugin_Stub::GetWidth() { return static_cast<float>(Engine::Screen::Width()); }
float NativeUtilsPlugin_Stub::GetHeight() { return static_cast<float>(Engine::Screen::Height()); }
void NativeUtilsPlugin_Stub::ShowWebView(const std::string& url) { Engine::Application::OpenURL(url); }

std::string NativeUtilsPlugin_Stub::GetLanguage() {
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"}, {"ja", "Japanese"},   {"de", "German"},  {"fr", "French"},  {"es", "Spanish"},
        {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ko", "Korean"},  {"zh", "Chinese"},
        {"nl", "Dutch"},   {"sv", "Swedish"},    {"pl", "Polish"},  {"tr", "Turkish"}, {"ar", "Arabic"},
    };
    // The whole code has to match: "ja" gives "Japanese", while "en-US" or an unlisted code gives
    // "Unknown".
    const std::string code = Engine::Application::SystemLanguage();
    for (const auto& [c, name] : names)
        if (code == c) return name;
    return "Unknown";
}

// The prefix is read at call time, so SetStoreAddressPrefix affects reviews opened after it.
void NativeUtilsPlugin_Stub::OpenReview(const std::string& appId) {
    Engine::Application::OpenURL(StoreReviewPage(s_storeAddressPrefix, appId));
}

}  // namespace Quillfen
