/*
 * Binds the developer options to the saved records, the localization manager, the scene manager
 * and the SDK hub. Install makes the one instance and hands the console the list from Options,
 * whose callbacks lead back into that instance. The level setters change the player record in
 * memory, while GiveItems and GiveCoins also save. The A/B key takes a longer path: the remote
 * text goes through ParseAbKey to a key, and KeyText turns that back into text for display.
 */
#include "_Game/Scripts/Debug/DebugOptions.h"

#include <cctype>
#include <charconv>
#include <string>

#include "Engine/SceneManager.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/CollectionDataSaver.h"
#include "_Game/Scripts/SaveData/ItemDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"

namespace Game {

using QuillfenTeamKo7::Integration::ByteBrewSDKProvider;
using SaveData::CoinDataSaver;
using SaveData::ItemDataSaver;
using SaveData::PlayerDataSaver;

namespace {

// A position in this array is also the choice index the console works with, so the names and both
// language callbacks in Options rely on the same order. Unknown comes first because index 0 is the
// fallback.
constexpr Engine::SystemLanguage kLanguages[] = {
    Engine::SystemLanguage::Unknown, Engine::SystemLanguage::English,    Engine::SystemLanguage::Japanese,
    Engine::SystemLanguage::French,  Engine::SystemLanguage::German,     Engine::SystemLanguage::Spanish,
    Engine::SystemLanguage::Italian, Engine::SystemLanguage::Portuguese, Engine::SystemLanguage::Russian,
    Engine::SystemLanguage::Korean,  Engine::SystemLanguage::Chinese,
};
// Taken from lvptn's value, so the keys are expected to be numbered from 0 without gaps up to it.
// A key numbered above lvptn would be shown as a number and not be found by name.
constexpr int kKeyCount = static_cast<int>(DebugOptions::RemoteConfigKey::lvptn) + 1;

// ParseAbKey can return a value outside the key list, so the range is checked before a name is
// asked for.
std::string KeyText(DebugOptions::RemoteConfigKey key) {
    const int value = static_cast<int>(key);
    if (value >= 0 && value < kKeyCount) return ByteBrewSDKProvider::RemoteConfigKeyName(key);
    return std::to_string(value);
}

}  // namespace

void DebugOptions::Install() {
    // A second call keeps the instance but hands its options to the console again under the same
    // container name.
    if (!s_current) s_current.reset(new DebugOptions());
    Engine::ConsoleOptions::Add(std::string(ContainerName), s_current->Options());
}

// The listed options hold a plain pointer to this instance, so they must not be used after it is
// reset.
void DebugOptions::ResetInstance() { s_current.reset(); }

int DebugOptions::Level() const { return PlayerDataSaver::Instance().Data().Level; }
// The running level stays as it is: GameController reads this value when it next loads a level,
// and a win adds 1 first. Set to 12 in mid-level, it makes level 13 follow a win and, with no
// fallback level in play, level 12 follow a retry.
void DebugOptions::SetLevel(int level) { PlayerDataSaver::Instance().Data().Level = level; }

Engine::SystemLanguage DebugOptions::Language() const {
    return QuillfenTeamKo7::LocalizationManager::Instance().GetDebugLanguage();
}
void DebugOptions::SetLanguage(Engine::SystemLanguage language) {
    QuillfenTeamKo7::LocalizationManager::Instance().SetDebugLanguage(language);
}

int DebugOptions::CheckedLevel() const { return PlayerDataSaver::Instance().Data().HomePuzzleCheckedLevel; }
void DebugOptions::SetCheckedLevel(int level) { PlayerDataSaver::Instance().Data().HomePuzzleCheckedLevel = level; }

DebugOptions::RemoteConfigKey DebugOptions::AbKey() const {
    return ParseAbKey(
        QuillfenTeamKo7::Integration::SDKProvider::Instance().ByteBrew().GetRemoteValue(RemoteConfigKey::abkey));
}

// Names are tried before numbers. " +2 " is cut down to "2" and gives the key numbered 2, while
// "2x" or an empty text gives abkey.
DebugOptions::RemoteConfigKey DebugOptions::ParseAbKey(std::string_view text) {
    for (int i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<RemoteConfigKey>(i);
        if (text == ByteBrewSDKProvider::RemoteConfigKeyName(key)) return key;
    }
    // A number stands for the member of that value, as the key list is numbered; white space around it is fine.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // std::from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return RemoteConfigKey::abkey;
    int value = 0;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(text.data() + begin, last, value);
    // An overflowing number sets ec, and trailing characters leave ptr short of last; both fall
    // back to abkey.
    if (ec != std::errc() || ptr != last) return RemoteConfigKey::abkey;
    // The range is not checked: a number past the list comes back as it is, and KeyText then
    // prints its digits.
    return static_cast<RemoteConfigKey>(value);
}

void DebugOptions::Reload() { Engine::SceneManager::Load(Engine::SceneManager::ActiveScene().Name()); }

// Loads by build position rather than by name, so it goes to scene 0 whichever scene is active.
void DebugOptions::Restart() { Engine::SceneManager::Load(0); }

// Wipes the stored settings and every save file. The records the running scene holds are set back to their
// defaults where they are, so nothing that still holds one is left with a dangling record.
void DebugOptions::Reset() {
    Engine::StoredSettings::DeleteAll();
    CoinDataSaver::Instance().Delete();
    SaveData::CollectionDataSaver::Instance().Delete();
    ItemDataSaver::Instance().Delete();
    PlayerDataSaver::Instance().Delete();
    SaveData::SettingDataSaver::Instance().Delete();
    SaveData::SaveData::DeleteAll();
}

void DebugOptions::GiveItems() {
    ItemDataSaver::Instance().Data().ItemHintNum += 10;
    ItemDataSaver::Instance().Save();
}

void DebugOptions::GiveCoins() {
    // Writes the record directly instead of through CoinUtils::SaveCoin, so that method's report
    // of coins given is not made.
    CoinDataSaver::Instance().Data().Coin += 1000;
    CoinDataSaver::Instance().Save();
}

// Test ads through the hub's ad wrapper; nothing follows their close or reward.
void DebugOptions::ShowReward() {
    QuillfenTeamKo7::Integration::SDKProvider::Instance().Max().ShowReward("debug", nullptr, nullptr);
}

void DebugOptions::ShowMediation() {
    QuillfenTeamKo7::Integration::SDKProvider::Instance().Max().ShowMediationDebugger();
}

std::vector<Engine::ConsoleOption> DebugOptions::Options() {
    using Engine::ConsoleOption;
    std::vector<std::string> languages;
    for (Engine::SystemLanguage l : kLanguages) languages.emplace_back(Engine::SystemLanguageName(l));
    std::vector<ConsoleOption> options;
    options.push_back(ConsoleOption::IntValue(
        "Level", "Game", [this] { return Level(); }, [this](int v) { SetLevel(v); }));
    options.push_back(ConsoleOption::ChoiceValue(
        "Language", "General", std::move(languages),
        [this] {
            // Searches for the current language's position; one that is not in kLanguages is shown
            // as the first entry, Unknown.
            for (int i = 0; i < static_cast<int>(std::size(kLanguages)); ++i)
                if (kLanguages[i] == Language()) return i;
            return 0;
        },
        [this](int i) {
            // An index outside the list is ignored and the language stays as it was.
            if (i >= 0 && i < static_cast<int>(std::size(kLanguages))) SetLanguage(kLanguages[i]);
        }));
    options.push_back(ConsoleOption::IntValue(
        "CheckedLevel", "Home", [this] { return CheckedLevel(); }, [this](int v) { SetCheckedLevel(v); }));
    options.push_back(ConsoleOption::ReadOnlyValue("AbKey", "AB", [this] { return KeyText(AbKey()); }));
    options.push_back(ConsoleOption::Action("Reload", "General", [this] { Reload(); }));
    options.push_back(ConsoleOption::Action("Restart", "General", [this] { Restart(); }));
    options.push_back(ConsoleOption::Action("Reset", "General", [this] { Reset(); }));
    options.push_back(ConsoleOption::Action("GiveItems", "Game", [this] { GiveItems(); }));
    options.push_back(ConsoleOption::Action("GiveCoins", "Game", [this] { GiveCoins(); }));
    options.push_back(ConsoleOption::Action("ShowReward", "AD", [this] { ShowReward(); }));
    options.push_back(ConsoleOption::Action("ShowMediation", "AD", [this] { ShowMediation(); }));
    return options;
}

}  // namespace Game
