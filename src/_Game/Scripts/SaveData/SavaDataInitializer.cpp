/*
 * Hands the build's password to SaveData, whose encryption and decryption throw without it.
 */
#include "_Game/Scripts/SaveData/SavaDataInitializer.h"

#include "BuildInfo.h"
#include "_Game/Scripts/SaveData/SaveData.h"

namespace Game::SaveData {

void SavaDataInitializer::Initialize() { SaveData::SetEncryption(BuildInfo::SavePassword); }

}  // namespace Game::SaveData
