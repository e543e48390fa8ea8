/*
 * Reads whole files and replaces them through a temporary file, using raw POSIX descriptors so
 * that the data can be forced to disk first. WriteAtomically writes, syncs and closes the
 * temporary file, renames it and then syncs the folder; a crash at one of these steps is harmless
 * only in that order. The aside functions pick a free time-stamped name, then rename the file to
 * it or send a copy through ReadAll and WriteAtomically.
 */
#include "Engine/Serialization/SafeFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

namespace Engine {
namespace {

// The error number is an argument because a close() before the throw may overwrite errno; such
// callers save it first.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

void WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot create file", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered: if 4096 of 10000 are accepted, the next round
        // offers the remaining 5904.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Fail("cannot write file", path, error);
        }
        done += static_cast<std::size_t>(n);
    }
    // Without this flush the rename could reach the disk before the data, and a power cut would
    // leave an empty or partial file under the final name.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail("cannot flush file", path, error);
    }
    if (::close(fd) != 0) Fail("cannot close file", path, errno);
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is no reason to fail the save.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string SafeFile::ReadAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open file", path, errno);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Fail("cannot read file", path, error);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Both paths must lie on one file system, as rename cannot cross to another.
void SafeFile::WriteAtomically(const std::filesystem::path& path, const std::filesystem::path& tempPath,
                               std::string_view bytes) {
    try {
        WriteAndSync(tempPath, bytes);
        std::filesystem::rename(tempPath, path);
    } catch (...) {
        // With an error code remove() does not throw, so the caller gets the original failure and
        // not one from the clean-up.
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        throw;
    }
    SyncFolder(path.parent_path());
}

namespace {

// "<name>.<label>-<UTC yyyyMMdd-HHmmss>", with "-2", "-3", ... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view label) {
    const std::tm now = fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    const std::string stem = fmt::format("{}.{}-{:%Y%m%d-%H%M%S}", path.filename().string(), label, now);
    std::filesystem::path target = path.parent_path() / stem;
    // The stamp counts whole seconds, so two calls within one second meet the same name, and a
    // POSIX rename would silently replace the earlier file.
    for (int n = 2; std::filesystem::exists(target); ++n) target = path.parent_path() / fmt::format("{}-{}", stem, n);
    return target;
}

}  // namespace

std::filesystem::path SafeFile::SetAside(const std::filesystem::path& path, std::string_view label) {
    const std::filesystem::path target = AsideName(path, label);
    std::filesystem::rename(path, target);
    return target;
}

std::filesystem::path SafeFile::CopyAside(const std::filesystem::path& path, std::string_view label) {
    const std::string bytes = ReadAll(path);
    const std::filesystem::path target = AsideName(path, label);
    // The copy has a temporary name of its own, so a half-written one never appears under the
    // target name.
    WriteAtomically(target, target.string() + ".tmp", bytes);
    return target;
}

}  // namespace Engine
