#pragma once

#include "Engine/Serialization/RecordJson.h"
#include "_Game/Scripts/SaveData/DamagedSaveFileError.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Game::SaveData {

// The store behind the savers: one encrypted file per record in the folder "savedata" of the app's private data
// folder, named by the SHA-256 of the record's key. Saves go through a temporary file that replaces the old one in
// a single rename, so a crash leaves either the old or the new save. From code in namespace Game, reach it as
// SaveData::SaveData.
class SaveData {
public:
    // Writes `val` as the file of `key`. A failed write logs "Failed to write file. path=..." and the failure's
    // message, then raises it (a std::filesystem::filesystem_error); a record that cannot be written as JSON or
    // encrypted raises without a log line and touches no file.
    template <class T>
    static void Save(std::string_view key, const T& val) {
        SaveText(key, Engine::RecordJson::ToText(val));
    }

    // The record in the file of `key`, or `defaultValue` when there is no such file. A file that cannot be
    // decrypted or read as the record raises DamagedSaveFileError (the file is left as it is); a file that cannot
    // be read at all raises std::filesystem::filesystem_error.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        const std::optional<std::string> text = LoadText(key);
        if (!text) return defaultValue;
        try {
            return Engine::RecordJson::FromText<T>(*text, key);
        } catch (const Engine::RecordFormatError& e) {
            throw DamagedSaveFileError(GetFilePath(key), e.what());
        }
    }

    static bool Exists(std::string_view key);
    // An absent file is no error.
    static void Delete(std::string_view key);
    // Deletes every file directly inside the save folder (each logged with its path); no folder, nothing to do.
    static void DeleteAll();

    // Installs the save password (the game does it once, right after the first scene has loaded).
    static void SetEncryption(std::string password);

    // The app's private files folder, asked of the current activity once and kept for the process (with no
    // activity: the application's data folder).
    static std::filesystem::path DataDirectory();
    static std::filesystem::path SavePath();
    static std::filesystem::path GetFilePath(std::string_view key);

    // Moves a damaged save file of `key` out of the way ("<file>.damaged-<time>") and logs an error naming both
    // paths, so the record can start anew while the bad file stays for inspection.
    static void SetAsideDamaged(std::string_view key, const std::exception& damage);

    // Forgets the cached folder and the password (before the first scene).
    static void Reset();

private:
    static void SaveText(std::string_view key, const std::string& json);
    static std::optional<std::string> LoadText(std::string_view key);
    static const std::string& Password();

    static inline std::optional<std::filesystem::path> s_dataDirectory;
    static inline std::optional<std::string> s_password;
};

}  // namespace Game::SaveData
