/*
 * Defines the private constructor, which SaverBase reaches as a friend.
 */
#include "_Game/Scripts/SaveData/ItemDataSaver.h"

namespace Game::SaveData {

ItemDataSaver::ItemDataSaver() = default;

}  // namespace Game::SaveData
