#include "_Game/Scripts/SaveData/CollectionDataSaver.h"

#include "Engine/ProcessHooks.h"

namespace Game::SaveData {
namespace {
const Engine::BeforeFirstSceneHook s_reset([] { CollectionDataSaver::ResetInstance(); });
}  // namespace

CollectionDataSaver::CollectionDataSaver() = default;

}  // namespace Game::SaveData
