#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The running application: frame-rate settings, build facts, language and the folders it reads and writes.
class Application {
public:
    static int TargetFrameRate() { return s_targetFrameRate; }  // -1: as fast as the platform likes
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    static int VSyncCount() { return s_vsyncCount; }  // 0: off, 1: every vertical blank
    static void SetVSyncCount(int count) { s_vsyncCount = count; }

    static std::string Version();
    static std::string ProductName();
    // True in builds made for the team (debug builds), false in the shipped game. Tests may pretend either.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuildForTests(std::optional<bool> development) { s_development = development; }

    // This device's identifier: made once from random digits and kept in "device-id" in the data folder, so it
    // stays the same across launches. A file that cannot be read or written is logged and a fresh id is used.
    static std::string DeviceUniqueIdentifier();

    // Two-letter language code of the system ("en", "ja", ...); --lang or the locale on desktop.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string code) { s_language = std::move(code); }

    // The writable per-user folder: --data-dir, else $XDG_DATA_HOME/shelfpack, else ~/.local/share/shelfpack.
    static std::filesystem::path DataDirectory();
    static void SetDataDirectory(std::filesystem::path dir) { s_dataDir = std::move(dir); }
    // Why `dir` cannot hold the game's data (saves, settings, service logs), or empty when it can: the folder is
    // made if it is missing, and a file is written into it and removed again.
    static std::string ProblemOfDataDirectory(const std::filesystem::path& dir);
    // A cache folder inside the data directory.
    static std::filesystem::path CacheDirectory() { return DataDirectory() / "cache"; }
    // The read-only content root (the Assets folder).
    static std::filesystem::path AssetsDirectory();
    static void SetAssetsDirectory(std::filesystem::path dir) { s_assetsDir = std::move(dir); }

    // Desktop: logged and remembered (nothing leaves the machine from here).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs() { return s_openedUrls; }

    static void Quit() { s_quitRequested = true; }
    static bool QuitRequested() { return s_quitRequested; }

    static void Reset();

private:
    static inline int s_targetFrameRate = -1;
    static inline int s_vsyncCount = 1;
    static inline std::string s_language;
    static inline std::filesystem::path s_dataDir;
    static inline std::filesystem::path s_assetsDir;
    static inline std::vector<std::string> s_openedUrls;
    static inline bool s_quitRequested = false;
    static inline std::optional<bool> s_development;
    static inline std::string s_deviceId;
};

}  // namespace Engine
