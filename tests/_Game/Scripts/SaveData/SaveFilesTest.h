#pragma once

#include "BuildInfo.h"
#include "Engine/Runtime.h"
#include "Engine/Serialization/SafeFile.h"
#include "_Game/Scripts/SaveData/CryptoUtil.h"
#include "_Game/Scripts/SaveData/SavaDataInitializer.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Support/GameTest.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh install with the build's save password, as the game has it once its first scene has loaded.
class SaveFilesTest : public GameTest {
protected:
    using SaveData = Game::SaveData::SaveData;
    using CryptoUtil = Game::SaveData::CryptoUtil;

    void SetUp() override {
        GameTest::SetUp();
        Game::SaveData::SavaDataInitializer::Initialize();
    }

    // A new run of the game: every saver and cache forgotten, the files kept, the password installed again.
    static void Restart() {
        Engine::Runtime::Reset();
        Game::SaveData::SavaDataInitializer::Initialize();
    }

    static std::string ReadBytes(const std::filesystem::path& path) { return Engine::SafeFile::ReadAll(path); }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string Seal(const std::string& text, const std::string& password = BuildInfo::SavePassword) {
        const auto sealed = CryptoUtil::Encrypt(std::vector<std::uint8_t>(text.begin(), text.end()), password);
        return std::string(sealed.begin(), sealed.end());
    }
    // The JSON text inside a save file.
    static std::string Open(const std::filesystem::path& path) {
        const std::string bytes = ReadBytes(path);
        const auto opened =
            CryptoUtil::Decrypt(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), BuildInfo::SavePassword);
        return std::string(opened.begin(), opened.end());
    }

    // Files whose names start with `prefix` in the save folder.
    static std::vector<std::filesystem::path> SaveFolderFiles(const std::string& prefix = "") {
        std::vector<std::filesystem::path> found;
        if (!std::filesystem::exists(SaveData::SavePath())) return found;
        for (const auto& entry : std::filesystem::directory_iterator(SaveData::SavePath()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        return found;
    }
};
