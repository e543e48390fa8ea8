/*
 * Holds the haptics switch, on by default, and hands it by reference to a visitor under a fixed
 * name.
 */
#pragma once

#include <string_view>

namespace Game::SaveData {

// The player's settings.
struct SettingData {
    static constexpr std::string_view SaveKey = "SettingData";

    bool Haptics = true;

    template <class V>
    void VisitFields(V& v) {
        v("Haptics", Haptics);
    }

    bool operator==(const SettingData&) const = default;
};

}  // namespace Game::SaveData
