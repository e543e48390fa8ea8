/*
 * Defines the private default constructor, which Instance() in SaverBase can call because the
 * class befriends it.
 */
#include "_Game/Scripts/SaveData/SettingDataSaver.h"

namespace Game::SaveData {

SettingDataSaver::SettingDataSaver() = default;

}  // namespace Game::SaveData
