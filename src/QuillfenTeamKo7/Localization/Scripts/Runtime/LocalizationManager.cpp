/*
 * Turns the tab-separated resource into a key-to-text table for one language and answers lookups
 * from it. Two paths fill the table: Initialize starts LoadAsync, and Get calls LoadIfNeed, which
 * reads at once when no table is there yet. Both give Parse the column name that Language picks. A
 * null table means nothing is loaded; an empty one counts as loaded.
 */
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

#include <regex>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Log.h"

namespace QuillfenTeamKo7 {

namespace {

// Empty pieces are kept so that columns stay in place: "a\t\tb" gives "a", "" and "b". Even an
// empty text gives one empty piece, which is why Parse can read rows[0] and cells[0] without a
// size check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Leading and trailing white space, carriage returns included.
std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    if (!s_instance) s_instance.reset(new LocalizationManager());
    return *s_instance;
}

void LocalizationManager::ResetInstance() { s_instance.reset(); }

LocalizationManager::LocalizationManager()
    : _nameMap{{Engine::SystemLanguage::English, "en"}, {Engine::SystemLanguage::Japanese, "ja"}},
      _debugLanguage(Engine::SystemLanguage::English) {}

std::string LocalizationManager::Language() const {
    const Engine::SystemLanguage device = Engine::SystemLanguageFromCode(Engine::Application::SystemLanguage());
    auto it = _nameMap.find(device);
    return it != _nameMap.end() ? it->second : _nameMap.at(Engine::SystemLanguage::English);
}

void LocalizationManager::Initialize() { LoadAsync().Forget(); }

Engine::Task<void> LocalizationManager::LoadAsync() {
    Engine::AssetHandle request = Engine::Resources::LoadAsync(FilePath);
    // A Get during this wait may already have loaded a table through LoadIfNeed; the one built
    // below then replaces it.
    co_await request.Wait();
    auto text = std::dynamic_pointer_cast<Engine::TextAsset>(request.Result());
    // The instance may have been dropped (a reset) while the file was read: this load then has no one to tell.
    if (!s_instance || s_instance.get() != this) co_return;
    if (!text) {
        Engine::Log::Warning("Localization file not found. path=" + std::string(FilePath));
        _dictionary = std::make_shared<Table>();
    } else {
        _dictionary = std::make_shared<Table>(Parse(text->Text(), Language()));
    }
    // Set after a missing file too, and only by this background load: a table read by LoadIfNeed
    // makes IsLoaded true but leaves IsInitialized as it was.
    _bInitialized = true;
    Engine::Log::Info("LocalizationManager is initialized;" + Language());
}

void LocalizationManager::LoadIfNeed() {
    if (_dictionary) return;
    auto text = Engine::Resources::Load<Engine::TextAsset>(FilePath);
    if (!text) {
        Engine::Log::Warning("Localization file not found. path=" + std::string(FilePath));
        // An empty table instead of null keeps later lookups from trying the missing file, and
        // warning about it, again.
        _dictionary = std::make_shared<Table>();
        return;
    }
    _dictionary = std::make_shared<Table>(Parse(text->Text(), Language()));
    Engine::Log::Info("LocalizationManager is initialized");
}

std::string LocalizationManager::Get(std::string_view key) {
    // Comes before the empty-key check, so even an empty key triggers the first load, and
    // _dictionary is never null below.
    LoadIfNeed();
    if (key.empty()) return {};
    auto it = _dictionary->find(std::string(key));
    if (it != _dictionary->end()) return it->second;
    Engine::Log::Warning("Localize Text not found. key=" + std::string(key));
    return {};
}

void LocalizationManager::SetDebugLanguage(Engine::SystemLanguage language) {
    _debugLanguage = language;
    _dictionary.reset();
}

Engine::SystemLanguage LocalizationManager::GetDebugLanguage() const {
    return _debugLanguage.value_or(Engine::SystemLanguage::English);
}

LocalizationManager::Table LocalizationManager::Parse(std::string_view text, std::string_view language) {
    Table table;
    const std::vector<std::string> rows = Split(text, '\n');
    // One pair of quotes around a whole row goes; quotes inside stay.
    const std::regex quoted("^\"(.*)\"$");
    auto strip = [&](const std::string& row) { return std::regex_replace(row, quoted, "$1"); };

    const std::vector<std::string> header = Split(strip(rows[0]), '\t');
    if (header.size() < 2) {
        Engine::Log::Error("Invalid localization format");
        return table;
    }
    // Column 0 holds the keys, so 0 can double as "language not found". The fallback is column 1,
    // which exists because the header has at least two cells.
    size_t column = 0;
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == language) {
            column = i;
            break;
        }
    }
    if (column == 0) {
        Engine::Log::Warning("Language not found.language=" + std::string(language));
        column = 1;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> cells = Split(strip(rows[r]), '\t');
        std::string key = Trim(cells[0]);
        // Skips blank rows, such as the empty piece after a final line break.
        if (key.empty()) continue;
        // With the header "key", "en", "ja" and the language "ja", column is 2; a row with only
        // two cells then stores an empty text, which Get returns without a warning. A repeated key
        // keeps its last row.
        table[key] = column < cells.size() ? Trim(cells[column]) : std::string();
    }
    return table;
}

}  // namespace QuillfenTeamKo7
