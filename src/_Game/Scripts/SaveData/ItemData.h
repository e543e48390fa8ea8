/*
 * A plain record of owned counts, end times and last choices, saved under its own key. Every count
 * starts from the same constant, the end times at 0 and the choices at false.
 */
#pragma once

#include "_Game/Scripts/Data/Global.h"

#include <cstdint>
#include <string_view>

namespace Game::SaveData {

// How many of each item and booster the player owns. Only the hint count is used; the rest is kept for the shop.
struct ItemData {
    static constexpr std::string_view SaveKey = "ItemData";

    int32_t ItemHintNum = Global::Item::InitialNum;
    int32_t ItemShuffleNum = Global::Item::InitialNum;
    int32_t ItemReturnNum = Global::Item::InitialNum;
    int32_t ItemSpeedupNum = Global::Item::InitialNum;
    int32_t BoosterWreckerNum = Global::Item::InitialNum;
    int32_t BoosterTimerNum = Global::Item::InitialNum;
    int64_t UnlimitedBoosterWreckerEndTimeTicks = 0;
    int64_t UnlimitedBoosterTimerEndTimeTicks = 0;
    bool BoosterWreckerLastSelected = false;
    bool BoosterTimerLastSelected = false;

    // A visitor sees the quoted texts, not the member names, so renaming a member is harmless as
    // long as its text stays. A field missing from this list would be skipped by every visitor
    // while still counting in the comparison below.
    template <class V>
    void VisitFields(V& v) {
        v("ItemHintNum", ItemHintNum);
        v("ItemShuffleNum", ItemShuffleNum);
        v("ItemReturnNum", ItemReturnNum);
        v("ItemSpeedupNum", ItemSpeedupNum);
        v("BoosterWreckerNum", BoosterWreckerNum);
        v("BoosterTimerNum", BoosterTimerNum);
        v("UnlimitedBoosterWreckerEndTimeTicks", UnlimitedBoosterWreckerEndTimeTicks);
        v("UnlimitedBoosterTimerEndTimeTicks", UnlimitedBoosterTimerEndTimeTicks);
        v("BoosterWreckerLastSelected", BoosterWreckerLastSelected);
        v("BoosterTimerLastSelected", BoosterTimerLastSelected);
    }

    bool operator==(const ItemData&) const = default;
};

}  // namespace Game::SaveData
