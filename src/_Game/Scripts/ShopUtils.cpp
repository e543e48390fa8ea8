/*
 * Keeps the last shop visit as ticks in the player record and compares it with now by game day.
 */
#include "_Game/Scripts/ShopUtils.h"

#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/TimeUtils.h"

namespace Game {

using SaveData::PlayerDataSaver;

void ShopUtils::SaveLastLoginTime() {
    auto& saver = PlayerDataSaver::Instance();
    saver.Data().LastShopLoginLocalTicks = Engine::DateTime::Now().Ticks();
    saver.Save();
}

Engine::DateTime ShopUtils::GetLastLoginTime() {
    return Engine::DateTime(PlayerDataSaver::Instance().Data().LastShopLoginLocalTicks);
}

// A visit at 04:59 is over at 05:00; one at 05:00 lasts until the next morning.
bool ShopUtils::IsDayOverFromLastLogin() { return TimeUtils::CalcCrossed5AmCountToNow(GetLastLoginTime()) > 0; }

}  // namespace Game
