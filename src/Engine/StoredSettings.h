#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The player's small key-value settings (counters, flags, install stamps), kept in "prefs.json" in the data folder.
// Each key holds one int, float or string; reading it as another type gives the default. Changes live in memory
// until Save() writes them all in one atomic replace. The file is read on first use; a damaged file is logged, set
// aside and read as empty, so settings never stop the game.
class StoredSettings {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes (nothing when there are none). A failed write is logged as an error and the changes
    // stay pending for the next Save.
    static void Save();

    static std::filesystem::path FilePath();
    // Forgets the copy in memory, unsaved changes included: the next access reads the file again, as after a
    // restart. Runs before the first scene.
    static void Reset();
};

}  // namespace Engine
