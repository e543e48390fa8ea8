#include "_Game/Scripts/Inventory/InventoryModel.h"

#include "Engine/Assets/ComponentTypes.h"

namespace Game {

namespace {
const Engine::ComponentType<InventoryModel> s_type("Game.InventoryModel");
}

void InventoryModel::ChangeMaterial(bool bOn) { _bOn = bOn; }

}  // namespace Game
