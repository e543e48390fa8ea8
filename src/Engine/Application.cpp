/*
 * Answers process-wide questions about the running application from static members shared by every
 * caller. The language and folder getters take a value set beforehand first, then the environment,
 * then a fallback. The device id is stored under the data folder and cached on first use, so a
 * data folder has to be set before anyone asks for the id. Nothing here locks the shared members.
 */
#include "Engine/Application.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fmt/format.h>

#include "BuildInfo.h"
#include "Engine/Log.h"
#include "Engine/Serialization/SafeFile.h"

namespace Engine {

std::string Application::Version() { return BuildInfo::Version; }
std::string Application::ProductName() { return BuildInfo::ProductName; }
bool Application::IsDevelopmentBuild() { return s_development.value_or(BuildInfo::DevelopmentBuild); }

std::string Application::DeviceUniqueIdentifier() {
    if (!s_deviceId.empty()) return s_deviceId;
    const std::filesystem::path path = DataDirectory() / "device-id";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            // The file ends in a newline, so trailing whitespace is dropped before the length
            // check: 33 bytes read become 32 digits.
            std::string text = SafeFile::ReadAll(path);
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
            const bool wellFormed = text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
                                        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                                    });
            if (wellFormed) return s_deviceId = text;
            Log::Warning("The device id in " + path.string() + " is damaged; a new one is made");
        } catch (const std::exception& e) {
            Log::Warning("Could not read the device id from " + path.string() + ": " + e.what());
        }
    }
    std::random_device random;
    std::string id;
    // Zero padding keeps each of the four parts at eight digits (0x1f gives "0000001f"), so the id
    // has the 32 digits the check above demands.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", random());
    // A failed write is only logged: the id still holds for this run, but the next launch finds no
    // usable file and makes another.
    try {
        std::filesystem::create_directories(path.parent_path());
        SafeFile::WriteAtomically(path, path.string() + ".tmp", id + "\n");
    } catch (const std::exception& e) {
        Log::Error("Could not keep the device id in " + path.string() + ": " + e.what());
    }
    return s_deviceId = id;
}

std::string Application::SystemLanguage() {
    if (!s_language.empty()) return s_language;
    // LANG=ja_JP.UTF-8 -> "ja"
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // "C" and "POSIX" name no language, so the search goes on to the next variable.
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s(v);
            // Without a separator the search gives npos and the whole value is returned; "de@euro"
            // gives "de".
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

std::string Application::ProblemOfDataDirectory(const std::filesystem::path& dir) {
    if (dir.empty()) return "no folder is given";
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return "it is not a folder";
    // Missing parents are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) return "it cannot be made (" + ec.message() + ")";
    if (!std::filesystem::is_directory(dir, ec)) return "it is not a folder";
    // Only a real write tells: permissions, read-only mounts and full disks all show here.
    const std::filesystem::path probe = dir / (".shelfpack-write-check-" + std::to_string(::getpid()));
    // The process id in the name keeps two running instances from removing each other's probe.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("nothing can be written in it (") + std::strerror(errno) + ")";
    const bool written = ::write(fd, "ok", 2) == 2;
    // Kept now because closing and removing the file may overwrite errno before the message is
    // built.
    const int writeError = errno;
    ::close(fd);
    // Removed before the result is looked at, so a failed write leaves no probe behind either.
    std::filesystem::remove(probe, ec);
    if (!written) return std::string("nothing can be written in it (") + std::strerror(writeError) + ")";
    return {};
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

// The language and both folders stay as set; the cleared id is read again from its file at the
// next request.
void Application::Reset() {
    s_targetFrameRate = -1;
    s_vsyncCount = 1;
    s_openedUrls.clear();
    s_quitRequested = false;
    s_development.reset();
    s_deviceId.clear();
}

}  // namespace Engine
