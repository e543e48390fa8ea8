#include "Engine/Application.h"

#include <cstdlib>

#include "BuildInfo.h"
#include "Engine/Log.h"

namespace Engine {

std::string Application::Version() { return BuildInfo::Version; }
std::string Application::ProductName() { return BuildInfo::ProductName; }
bool Application::IsDevelopmentBuild() { return BuildInfo::DevelopmentBuild; }

std::string Application::SystemLanguage() {
    if (!s_language.empty()) return s_language;
    // LANG=ja_JP.UTF-8 -> "ja"
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s(v);
            return s.substr(0, s.find_first_of("_.@"));
        }
    }
    return "en";
}

std::filesystem::path Application::DataDirectory() {
    if (!s_dataDir.empty()) return s_dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shelfpack";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "shelfpack";
    return std::filesystem::temp_directory_path() / "shelfpack";
}

std::filesystem::path Application::AssetsDirectory() {
    if (!s_assetsDir.empty()) return s_assetsDir;
    if (const char* env = std::getenv("SHELFPACK_ASSETS"); env && *env) return env;
    return BuildInfo::AssetsDir;
}

void Application::OpenURL(const std::string& url) {
    s_openedUrls.push_back(url);
    Log::Info("Open URL: " + url);
}

void Application::Reset() {
    s_targetFrameRate = -1;
    s_vsyncCount = 1;
    s_openedUrls.clear();
    s_quitRequested = false;
}

}  // namespace Engine
