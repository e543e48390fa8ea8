#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Async/Task.h"
#include "Engine/SystemLanguage.h"

namespace QuillfenTeamKo7 {

// Every text the game shows, from one tab-separated table with a column per language ("key", "en", "ja"), read
// from the resource "Localization/LocalizationText" in the background at start-up or on the first lookup. The
// column is the device's language: Japanese on a Japanese device, English on every other.
class LocalizationManager {
public:
    static constexpr std::string_view FilePath = "Localization/LocalizationText";

    static LocalizationManager& Instance();
    // Drops the instance (the process hook before the first scene; tests).
    static void ResetInstance();

    // Starts the background load and returns at once.
    void Initialize();
    // The text of `key` in the device's language; an empty text for an empty key, and an empty text with a
    // warning for a key the table does not have.
    std::string Get(std::string_view key);

    // "ja" on a Japanese device, "en" on every other.
    std::string Language() const;

    void SetDebugLanguage(Engine::SystemLanguage language);
    Engine::SystemLanguage GetDebugLanguage() const;

    bool IsInitialized() const { return _bInitialized; }
    bool IsLoaded() const { return _dictionary != nullptr; }

    using Table = std::unordered_map<std::string, std::string>;
    // Reads a table's text for one language column (what the loads use; open for tests and tools).
    static Table Parse(std::string_view text, std::string_view language);

private:
    LocalizationManager();
    void LoadIfNeed();
    Engine::Task<void> LoadAsync();

    static inline std::unique_ptr<LocalizationManager> s_instance;

    std::map<Engine::SystemLanguage, std::string> _nameMap;
    std::shared_ptr<Table> _dictionary;
    std::optional<Engine::SystemLanguage> _debugLanguage;
    bool _bInitialized = false;
};

}  // namespace QuillfenTeamKo7
