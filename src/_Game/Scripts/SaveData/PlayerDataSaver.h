#pragma once

#include "_Game/Scripts/SaveData/PlayerData.h"
#include "_Game/Scripts/SaveData/SaverBase.h"

namespace Game::SaveData {

// The saver of the player's progress.
class PlayerDataSaver : public SaverBase<PlayerDataSaver, PlayerData> {
    friend class SaverBase<PlayerDataSaver, PlayerData>;
    PlayerDataSaver();
};

}  // namespace Game::SaveData
