#include "_Game/GameLayer.h"

#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Runtime.h"
#include "QuillfenTeamKo7/Scripts/Runtime/TeamKo7Layer.h"
#include "_Game/Board/BoardSceneController.h"
#include "_Game/Debug/Thumbnail/DebugThumbnail.h"
#include "_Game/PackingBoxGoalPanel.h"
#include "_Game/Scripts/BeltController.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/Conveyor.h"
#include "_Game/Scripts/EffectObject.h"
#include "_Game/Scripts/Gizmo.h"
#include "_Game/Scripts/InputController.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Inventory/InventoryModel.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/PackingBox.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/CollectionDataSaver.h"
#include "_Game/Scripts/SaveData/ItemDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SavaDataInitializer.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Scripts/Shelf/Layout.h"
#include "_Game/Scripts/Shelf/LayoutCandidates.h"
#include "_Game/Scripts/Shelf/LayoutGrid.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Shelf/Visual.h"
#include "_Game/Scripts/Stock.h"
#include "_Game/Scripts/UICameraController.h"

namespace Game {

const Engine::RuntimeLayer& GameLayer::Layer() {
    static const Engine::RuntimeLayer layer{"Game", &GameLayer::RegisterTypes, &GameLayer::Reset,
                                            &GameLayer::AfterFirstSceneLoaded};
    return layer;
}

void GameLayer::Install() {
    QuillfenTeamKo7::TeamKo7Layer::Install();
    Engine::Runtime::Install(Layer());
}

void GameLayer::RegisterTypes() {
    using Engine::AssetTypes;
    using Engine::ComponentTypes;
    ComponentTypes::Add<BeltController>("Game.BeltController");
    ComponentTypes::Add<BoardSceneController>("Game.BoardSceneController");
    ComponentTypes::Add<CameraController>("Game.CameraController");
    ComponentTypes::Add<Conveyor>("Game.Conveyor");
    ComponentTypes::Add<EffectObject>("Game.EffectObject");
    ComponentTypes::Add<Gizmo>("Game.Gizmo");
    ComponentTypes::Add<InputController>("Game.InputController");
    ComponentTypes::Add<Inventory>("Game.Inventory");
    ComponentTypes::Add<InventoryModel>("Game.InventoryModel");
    ComponentTypes::Add<PackingBox>("Game.PackingBox");
    ComponentTypes::Add<PackingBoxGoalPanel>("Game.PackingBoxGoalPanel");
    ComponentTypes::Add<Stock>("Game.Stock");
    ComponentTypes::Add<UICameraController>("Game.UICameraController");
    ComponentTypes::Add<Shelf::Alignment>("Game.Shelf.Alignment");
    ComponentTypes::Add<Shelf::LayoutGrid>("Game.Shelf.LayoutGrid");
    ComponentTypes::Add<Shelf::Shelf>("Game.Shelf.Shelf");
    ComponentTypes::Add<Shelf::Visual>("Game.Shelf.Visual");
    ComponentTypes::Add<Thumbnail::DebugThumbnail>("Thumbnail.DebugThumbnail");

    AssetTypes::Add<Shelf::Layout>("Game.Shelf.Layout");
    AssetTypes::Add<Shelf::LayoutCandidates>("Game.Shelf.LayoutCandidates");

    // The scenes the game can start in.
    BoardSceneController::RegisterScene();
}

// The item master first (its read may still run), then the savers, then the save store's folder and password,
// which the savers no longer hold.
void GameLayer::Reset() {
    InventoryMaster::Reset();
    SaveData::CoinDataSaver::ResetInstance();
    SaveData::CollectionDataSaver::ResetInstance();
    SaveData::ItemDataSaver::ResetInstance();
    SaveData::PlayerDataSaver::ResetInstance();
    SaveData::SettingDataSaver::ResetInstance();
    SaveData::SaveData::Reset();
}

// The save password comes back once the first scene has loaded, so every save access of the game finds it.
void GameLayer::AfterFirstSceneLoaded() { SaveData::SavaDataInitializer::Initialize(); }

}  // namespace Game
