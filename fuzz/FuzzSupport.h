#pragma once

// What every fuzz target shares: a quiet engine with folders of its own (a data folder and a private copy of the
// game's content, into which a target writes the bytes it is handed as a content file), and the rule for what
// counts as a clean refusal.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace FuzzSupport {

// Once per process: the game and the layers below it installed and reset as before the first scene, the log
// silenced, the folders made.
void Start();

std::filesystem::path DataFolder();
// The private content folder: a copy of the game's Assets, so inputs may refer to shipped assets by key.
std::filesystem::path ContentFolder();

// Writes `bytes` as the content file of `key` ("Assets/Fuzz/Input.prefab"), or as a file anywhere.
void WriteContent(std::string_view key, std::string_view bytes);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// Removes everything in the data folder.
void ClearDataFolder();

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A refusal must read as the game's own: a raw message of a library (a JSON exception, a vector range error, an
// allocation failure) means some input slipped past the checks, and ends the run as a finding.
void RequireClearError(const std::exception& error);
// Ends the run as a finding: a property of the reader that must hold did not.
[[noreturn]] void Fail(std::string_view what);

}  // namespace FuzzSupport

namespace FuzzSupport {

// Writes `bytes` as the content file of `key` and loads it through the asset store, as the game loads prefabs,
// scenes and data assets; a refusal must be an asset error with a clear message. Everything loaded is let go of.
void LoadAsContent(std::string_view key, std::string_view bytes);

}  // namespace FuzzSupport
