#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Game::SaveData {

// A save file that exists but cannot be opened or read as its record: cut, altered, written under another
// password, or holding something other than the record.
class DamagedSaveFileError : public std::runtime_error {
public:
    DamagedSaveFileError(std::filesystem::path path, const std::string& reason)
        : std::runtime_error("The save file is damaged. path=" + path.string() + " reason=" + reason),
          _path(std::move(path)) {}

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Game::SaveData
