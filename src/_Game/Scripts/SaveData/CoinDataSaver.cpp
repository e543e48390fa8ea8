#include "_Game/Scripts/SaveData/CoinDataSaver.h"

#include "Engine/ProcessHooks.h"

namespace Game::SaveData {
namespace {
const Engine::BeforeFirstSceneHook s_reset([] { CoinDataSaver::ResetInstance(); });
}  // namespace

CoinDataSaver::CoinDataSaver() = default;

}  // namespace Game::SaveData
