#pragma once

#include <cstdint>
#include <string_view>

namespace Game::SaveData {

// The player's progress.
struct PlayerData {
    static constexpr std::string_view SaveKey = "PlayerData";

    int32_t Level = 1;                    // the level the player is on
    int32_t RetryCountInLevel = 0;        // tries of the current level (added to the layout seed)
    bool NoAds = false;                   // ads switched off for good
    int32_t HomePuzzleCheckedLevel = 1;   // kept for the debug options
    int64_t LastShopLoginLocalTicks = 0;  // local time of the last shop visit, in 100 ns ticks
    bool TutorialHomeTournament = false;  // unused, saved all the same

    template <class V>
    void VisitFields(V& v) {
        v("Level", Level);
        v("RetryCountInLevel", RetryCountInLevel);
        v("NoAds", NoAds);
        v("HomePuzzleCheckedLevel", HomePuzzleCheckedLevel);
        v("LastShopLoginLocalTicks", LastShopLoginLocalTicks);
        v("TutorialHomeTournament", TutorialHomeTournament);
    }

    bool operator==(const PlayerData&) const = default;
};

}  // namespace Game::SaveData
