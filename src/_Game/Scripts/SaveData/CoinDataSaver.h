#pragma once

#include "_Game/Scripts/SaveData/CoinData.h"
#include "_Game/Scripts/SaveData/SaverBase.h"

namespace Game::SaveData {

// The saver of the coin balance.
class CoinDataSaver : public SaverBase<CoinDataSaver, CoinData> {
    friend class SaverBase<CoinDataSaver, CoinData>;
    CoinDataSaver();
};

}  // namespace Game::SaveData
