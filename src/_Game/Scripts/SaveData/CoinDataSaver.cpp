/*
 * Defines the private constructor that the friend SaverBase can reach.
 */
#include "_Game/Scripts/SaveData/CoinDataSaver.h"

namespace Game::SaveData {

CoinDataSaver::CoinDataSaver() = default;

}  // namespace Game::SaveData
