#pragma once

#include "_Game/Scripts/SaveData/SaverBase.h"
#include "_Game/Scripts/SaveData/SettingData.h"

namespace Game::SaveData {

// The saver of the player's settings.
class SettingDataSaver : public SaverBase<SettingDataSaver, SettingData> {
    friend class SaverBase<SettingDataSaver, SettingData>;
    SettingDataSaver();
};

}  // namespace Game::SaveData
