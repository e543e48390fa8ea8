#include "_Game/Scripts/SaveData/SettingDataSaver.h"

#include "Engine/ProcessHooks.h"

namespace Game::SaveData {
namespace {
const Engine::BeforeFirstSceneHook s_reset([] { SettingDataSaver::ResetInstance(); });
}  // namespace

SettingDataSaver::SettingDataSaver() = default;

}  // namespace Game::SaveData
