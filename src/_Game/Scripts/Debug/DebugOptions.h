#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Debug/ConsoleOptions.h"
#include "Engine/SystemLanguage.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/ByteBrewSDKProvider.h"

namespace Game {

// What the debug console offers the developer: the player's level, the text language, the A/B key, scene reloads,
// wiping every saved thing, free items and coins, and test ads. It keeps no state of its own; every member reads
// or writes the part of the game it names. Made once the first scene has loaded, kept in Current and handed to
// the console's options list.
class DebugOptions {
public:
    using RemoteConfigKey = QuillfenTeamKo7::Integration::ByteBrewSDKProvider::RemoteConfigKey;

    static DebugOptions* Current() { return s_current.get(); }
    // Makes Current (once per run) and lists its members with the console.
    static void Install();
    static void ResetInstance();

    // "Game": the level the player is on, in memory only (the next save keeps it).
    int Level() const;
    void SetLevel(int level);
    // "General"
    Engine::SystemLanguage Language() const;
    void SetLanguage(Engine::SystemLanguage language);
    // "Home": in memory only.
    int CheckedLevel() const;
    void SetCheckedLevel(int level);
    // "AB": the remote value of the key abkey as a member of the key list.
    RemoteConfigKey AbKey() const;
    // A member name (exact case) or a number; abkey for anything else.
    static RemoteConfigKey ParseAbKey(std::string_view text);

    // "General"
    void Reload();
    void Restart();
    void Reset();
    // "Game"
    void GiveItems();
    void GiveCoins();
    // "AD"
    void ShowReward();
    void ShowMediation();

    // The members as the console lists them, in declaration order.
    std::vector<Engine::ConsoleOption> Options();

    static constexpr std::string_view ContainerName = "DebugOptions";

private:
    static inline std::unique_ptr<DebugOptions> s_current;
};

}  // namespace Game
