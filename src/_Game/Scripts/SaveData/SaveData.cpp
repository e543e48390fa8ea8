/*
 * Stores each record as one encrypted file and finds it again by hashing its key. SaveText
 * encrypts the JSON and replaces the file through a temporary one; LoadText reverses this and
 * reports what will not decrypt as damaged. Both depend on two cached statics, the data folder and
 * the password. SetEncryption must run before the first save or the first load of an existing
 * file.
 */
#include "_Game/Scripts/SaveData/SaveData.h"

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Serialization/SafeFile.h"
#include "Services/Android/AndroidBridge.h"
#include "_Game/Scripts/SaveData/CryptoError.h"
#include "_Game/Scripts/SaveData/CryptoUtil.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Game::SaveData {

bool SaveData::Exists(std::string_view key) { return std::filesystem::exists(GetFilePath(key)); }

void SaveData::Delete(std::string_view key) { std::filesystem::remove(GetFilePath(key)); }

void SaveData::DeleteAll() {
    const std::filesystem::path folder = SavePath();
    // A fresh install has no save folder yet: there is nothing to delete.
    if (!std::filesystem::is_directory(folder)) return;
    // Paths are collected first so that no file is removed while the iterator is still walking the
    // folder; sorting then gives a fixed order of deletion and logging.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_directory()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Engine::Log::Info(file.string());
        std::filesystem::remove(file);
    }
}

void SaveData::SetEncryption(std::string password) { s_password = std::move(password); }

std::filesystem::path SaveData::DataDirectory() {
    // An empty cached path counts as not found yet, so the folder is asked for again on the next
    // call.
    if (!s_dataDirectory || s_dataDirectory->empty()) {
        Services::Android::IAndroidActivity* activity = Services::Android::AndroidBridge::Current().CurrentActivity();
        s_dataDirectory =
            activity
                ? std::filesystem::path(activity->FilesDirCanonicalPath())
                : std::filesystem::weakly_canonical(std::filesystem::absolute(Engine::Application::DataDirectory()));
    }
    return *s_dataDirectory;
}

std::filesystem::path SaveData::SavePath() { return DataDirectory() / "savedata"; }

std::filesystem::path SaveData::GetFilePath(std::string_view key) { return SavePath() / CryptoUtil::Hash(key); }

void SaveData::SetAsideDamaged(std::string_view key, const std::exception& damage) {
    const std::filesystem::path path = GetFilePath(key);
    // Stays in the log line when the move fails. That failure is logged and not passed on, so the
    // caller can carry on with a new record.
    std::string kept = "(not moved)";
    try {
        kept = Engine::SafeFile::SetAside(path, "damaged").string();
    } catch (const std::exception& e) {
        Engine::Log::Error("Failed to set a damaged save file aside. path=" + path.string() + " reason=" + e.what());
    }
    Engine::Log::Error("The save file of " + std::string(key) +
                       " is damaged and was set aside; the record starts anew. path=" + path.string() +
                       " kept=" + kept + " reason=" + damage.what());
}

void SaveData::Reset() {
    s_dataDirectory.reset();
    s_password.reset();
}

const std::string& SaveData::Password() {
    // Throws a logic_error, not a CryptoError, so LoadText does not mistake a missing password for
    // a damaged file.
    if (!s_password) throw std::logic_error("The save password has not been installed yet.");
    return *s_password;
}

void SaveData::SaveText(std::string_view key, const std::string& json) {
    const std::filesystem::path path = GetFilePath(key);
    // Placed beside the target, so the rename stays within one folder.
    const std::filesystem::path tempPath = path.string() + ".tmp";
    const std::vector<std::uint8_t> sealed =
        CryptoUtil::Encrypt(std::vector<std::uint8_t>(json.begin(), json.end()), Password());

    try {
        std::filesystem::create_directories(SavePath());
        // One rename replaces the old file: a crash before it keeps the old save whole.
        Engine::SafeFile::WriteAtomically(
            path, tempPath, std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()));
        Engine::Log::Info("Save success. path=" + path.string());
    } catch (const std::exception& e) {
        Engine::Log::Error("Failed to write file. path=" + path.string());
        Engine::Log::Error(e.what());
        // The error_code form of remove does not throw for a file system error, so a failed
        // cleanup cannot hide the write failure rethrown below.
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        throw;
    }
    // After a successful rename the temporary file is normally gone, and removing an absent file
    // is no error.
    std::error_code ignored;
    std::filesystem::remove(tempPath, ignored);
}

std::optional<std::string> SaveData::LoadText(std::string_view key) {
    const std::filesystem::path path = GetFilePath(key);
    // Tested before the password is needed: a record never saved gives nullopt, and Load returns
    // its default, even with no password installed.
    if (!std::filesystem::exists(path)) return std::nullopt;
    const std::string bytes = Engine::SafeFile::ReadAll(path);
    std::vector<std::uint8_t> opened;
    try {
        opened = CryptoUtil::Decrypt(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), Password());
    } catch (const CryptoError& e) {
        throw DamagedSaveFileError(path, e.what());
    }
    return std::string(opened.begin(), opened.end());
}

}  // namespace Game::SaveData
