/*
 * Defines the private constructor that SaverBase, a friend, may call.
 */
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

namespace Game::SaveData {

PlayerDataSaver::PlayerDataSaver() = default;

}  // namespace Game::SaveData
