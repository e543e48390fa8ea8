/*
 * Holds one saved number, starting at Global::InitialCoin.
 */
#pragma once

#include "_Game/Scripts/Data/Global.h"

#include <cstdint>
#include <string_view>

namespace Game::SaveData {

// The player's coin balance.
struct CoinData {
    static constexpr std::string_view SaveKey = "CoinData";

    int32_t Coin = Global::InitialCoin;

    // Passes the field by reference, so a visitor can read or replace it.
    template <class V>
    void VisitFields(V& v) {
        v("Coin", Coin);
    }

    bool operator==(const CoinData&) const = default;
};

}  // namespace Game::SaveData
