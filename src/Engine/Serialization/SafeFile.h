#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// File operations for saved data: whole-file reads, writes that replace a file in one step (a crash leaves the old
// or the new contents, never neither), and setting a damaged file aside. Failures raise
// std::filesystem::filesystem_error.
class SafeFile {
public:
    static std::string ReadAll(const std::filesystem::path& path);

    // Writes `bytes` to `tempPath`, flushes them to the disk, then renames `tempPath` over `path`. On failure the
    // file at `path` is untouched and the temporary file is removed.
    static void WriteAtomically(const std::filesystem::path& path, const std::filesystem::path& tempPath,
                                std::string_view bytes);

    // Renames `path` to "<name>.<label>-<UTC yyyyMMdd-HHmmss>" in the same folder (with "-2", "-3", ... when that
    // name is taken) and returns the new path.
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view label);
    // Like SetAside, but leaves `path` where it is and writes a copy under the new name.
    static std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view label);
};

}  // namespace Engine
