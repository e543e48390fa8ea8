#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

#include "Engine/ProcessHooks.h"

namespace Game::SaveData {
namespace {
const Engine::BeforeFirstSceneHook s_reset([] { PlayerDataSaver::ResetInstance(); });
}  // namespace

PlayerDataSaver::PlayerDataSaver() = default;

}  // namespace Game::SaveData
