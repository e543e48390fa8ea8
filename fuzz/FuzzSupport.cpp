/*
 * Gives the fuzz targets a throwaway world on disk and one verdict on errors. Start builds a
 * folder per process and points the engine at it; the path kept in Root then serves the functions
 * that write, load or clear files. Inputs go in as files or content keys, and a caught exception
 * goes to RequireClearError, which passes raw library messages to Fail to end the process.
 */
#include "FuzzSupport.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "BuildInfo.h"
#include "Engine/Application.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "_Game/GameLayer.h"

namespace FuzzSupport {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

void Start() {
    // A set root marks the work as done, so a second call changes nothing.
    if (!Root().empty()) return;
    // Memory-backed where there is such a folder: the settings and save targets write and flush a file per input.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps fuzz processes running side by side out of each other's files.
    Root() = base / ("shelfpack-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(DataFolder());
    // The recursive copy creates the Assets folder itself but needs its parent, which exists
    // because the data folder was made first.
    std::filesystem::copy(BuildInfo::AssetsDir, ContentFolder(), std::filesystem::copy_options::recursive);
    Engine::Application::SetDataDirectory(DataFolder());
    Engine::Application::SetAssetsDirectory(ContentFolder());
    Engine::Log::SetSink([](const Engine::LogEntry&) {});
    Game::GameLayer::Install();
    Engine::Runtime::Reset();
    // Root's static path was built before this registration, so it is destroyed only after the
    // handler has used it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Root(), ignored);
    });
}

// Valid only after Start: with an empty root this would be the relative path "data".
std::filesystem::path DataFolder() { return Root() / "data"; }
std::filesystem::path ContentFolder() { return Root() / "Assets"; }

void WriteContent(std::string_view key, std::string_view bytes) {
    // Drops the first segment: "Assets/Fuzz/Input.prefab" becomes "Fuzz/Input.prefab". Without a
    // slash, npos + 1 wraps to 0 and the whole key is kept.
    WriteFile(ContentFolder() / std::filesystem::path(key.substr(key.find('/') + 1)), bytes);
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ClearDataFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) std::filesystem::remove_all(entry);
}

// Only AssetLoadError counts as a refusal; another exception type leaves this function uncaught.
void LoadAsContent(std::string_view key, std::string_view bytes) {
    WriteContent(key, bytes);
    try {
        (void)Engine::AssetStore::LoadNow(std::string(key));
    } catch (const Engine::AssetLoadError& e) {
        RequireClearError(e);
    }
}

void RequireClearError(const std::exception& error) {
    // The problem as the game words it, after the file, key and field it names. A raw library message stands at
    // its start; further in, a message may quote the input, which can hold anything.
    std::string_view problem = error.what();
    if (const auto* load = dynamic_cast<const Engine::AssetLoadError*>(&error)) problem = load->Problem();
    if (const auto* record = dynamic_cast<const Engine::RecordFormatError*>(&error)) problem = record->Problem();
    for (std::string_view raw :
         {"[json.exception", "vector::", "basic_string", "std::bad_alloc", "map::at", "stoi", "bad_optional_access",
          "bad_variant_access", "unordered_map::at", "std::bad_cast", "bad_function_call"}) {
        if (problem.starts_with(raw)) Fail(std::string("a raw library error: ") + error.what());
    }
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    // abort skips the atexit handler, so the process's folder stays on disk after a finding.
    std::abort();
}

}  // namespace FuzzSupport
