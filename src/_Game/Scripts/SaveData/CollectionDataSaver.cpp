/*
 * Defines the private constructor, open to SaverBase through friendship.
 */
#include "_Game/Scripts/SaveData/CollectionDataSaver.h"

namespace Game::SaveData {

CollectionDataSaver::CollectionDataSaver() = default;

}  // namespace Game::SaveData
