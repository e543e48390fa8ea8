#pragma once

#include <string>

namespace Game {

// Typed access to the install stamps and play counters kept in the stored settings, so that no caller spells a key.
// Setters do not write the file; Save() does.
class PrefsWrapper {
public:
    static float GetPlayTime();
    static void SetPlayTime(float playTime);
    static int GetTotalPlayCount();
    static void SetTotalPlayCount(int playCount);
    static int GetTotalLevelPlayCount();
    static void SetTotalLevelPlayCount(int playCount);
    static std::string GetInstallVersion();
    static void SetInstallVersion(const std::string& installVersion);
    static std::string GetInstallTime();
    static void SetInstallTime(const std::string& installTime);
    static std::string GetInstallLocalTime();
    static void SetInstallLocalTime(const std::string& installTime);
    static std::string GetInstallDate();
    static void SetInstallDate(const std::string& installDate);
    static int GetStartCount();
    static void SetStartCount(int startCount);

    static void Save();

private:
    static constexpr const char* KeyOfInstallVersion = "install_version";
    static constexpr const char* KeyOfInstallTime = "install_time";
    static constexpr const char* KeyOfInstallDate = "install_date";
    static constexpr const char* KeyOfInstallLocalTime = "install_local_time";
    static constexpr const char* KeyOfStartCount = "start_count";
    static constexpr const char* KeyOfDay = "day";  // reserved; nothing reads or writes it
    static constexpr const char* KeyOfPlayTime = "play_time";
    static constexpr const char* KeyOfTotalPlayCount = "total_play_count";
    static constexpr const char* KeyOfTotalLevelPlayCount = "total_level_play_count";
};

}  // namespace Game
