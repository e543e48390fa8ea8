#include "_Game/Scripts/SaveData/ItemDataSaver.h"

#include "Engine/ProcessHooks.h"

namespace Game::SaveData {
namespace {
const Engine::BeforeFirstSceneHook s_reset([] { ItemDataSaver::ResetInstance(); });
}  // namespace

ItemDataSaver::ItemDataSaver() = default;

}  // namespace Game::SaveData
