/*
 * Hooks the game into the engine runtime as one layer, made of a name and three callbacks.
 * Installing goes from the bottom up: the kit layer first, then this one. Through the callbacks
 * the layer ties the type names used in content files to C++ classes and lists the scenes, puts
 * the game's shared state back to its beginning, and does the work that has to wait for a loaded
 * scene. Nothing is stored here; each step acts on static registries and singletons, so the order
 * of calls inside a callback carries meaning.
 */
#include "_Game/GameLayer.h"

#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Runtime.h"
#include "QuillfenTeamKo7/Scripts/Runtime/TeamKo7Layer.h"
#include "_Game/Creative/Creative.h"
#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Debug/Inventory/DebugInventoryCell.h"
#include "_Game/Debug/Ko7/DebugKo7Goal.h"
#include "_Game/Debug/Ko7/DebugKo7GoalCell.h"
#include "_Game/Debug/Ko7/DebugKo7Tools.h"
#include "_Game/Debug/Level/DebugLevel.h"
#include "_Game/Debug/Thumbnail/DebugThumbnail.h"
#include "_Game/PackingBoxGoalPanel.h"
#include "_Game/Scenes/Startup/Scripts/Loading.h"
#include "_Game/Scenes/Startup/Scripts/Startup.h"
#include "_Game/Scripts/AdManager.h"
#include "_Game/Scripts/Analytics.h"
#include "_Game/Scripts/BeltController.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/Conveyor.h"
#include "_Game/Scripts/Debug/DebugOptions.h"
#include "_Game/Scripts/EffectObject.h"
#include "_Game/Scripts/GameController.h"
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
#include "_Game/Scripts/SaveData/SaveRetry.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Scripts/Shelf/Layout.h"
#include "_Game/Scripts/Shelf/LayoutCandidates.h"
#include "_Game/Scripts/Shelf/LayoutGrid.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Shelf/Visual.h"
#include "_Game/Scripts/Stock.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/UI/Scripts/SafeAreaFitter.h"
#include "_Game/UI/Scripts/UIAppButton.h"
#include "_Game/UI/Scripts/UIBadge.h"
#include "_Game/UI/Scripts/UICanvasCamera.h"
#include "_Game/UI/Scripts/UIConfetti.h"
#include "_Game/UI/Scripts/UIDebugFramerate.h"
#include "_Game/UI/Scripts/UIGdpr.h"
#include "_Game/UI/Scripts/UIGlobalToast.h"
#include "_Game/UI/Scripts/UIHeader.h"
#include "_Game/UI/Scripts/UIHighlightLayer.h"
#include "_Game/UI/Scripts/UIHint.h"
#include "_Game/UI/Scripts/UILoading.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UISimpleDialog.h"
#include "_Game/UI/Scripts/UIStockFull.h"
#include "_Game/UI/Scripts/UIToggle.h"
#include "_Game/UI/Scripts/UITutorial.h"

namespace Game {

// Built on the first call and then kept for the life of the program, so the returned reference
// stays valid and each call gives the same object.
const Engine::RuntimeLayer& GameLayer::Layer() {
    // The callbacks go in by position: register, reset, after the first scene. All three share one
    // signature, so a swap of two would still compile.
    static const Engine::RuntimeLayer layer{"Game", &GameLayer::RegisterTypes, &GameLayer::Reset,
                                            &GameLayer::AfterFirstSceneLoaded};
    return layer;
}

// The kit layer goes in first so that it already stands below the game when the game's own layer
// is handed to the runtime.
void GameLayer::Install() {
    QuillfenTeamKo7::TeamKo7Layer::Install();
    Engine::Runtime::Install(Layer());
}

// Ties each type to the string by which content files name it. The string is the contract: a C++
// class can be renamed or moved freely while its string stays, but a changed string no longer
// matches files that still carry the old one. A component missing from this list cannot be found
// by name.
void GameLayer::RegisterTypes() {
    using Engine::AssetTypes;
    using Engine::ComponentTypes;
    ComponentTypes::Add<BeltController>("Game.BeltController");
    ComponentTypes::Add<CameraController>("Game.CameraController");
    ComponentTypes::Add<Conveyor>("Game.Conveyor");
    ComponentTypes::Add<Creative>("Game.Creative");
    ComponentTypes::Add<EffectObject>("Game.EffectObject");
    ComponentTypes::Add<GameController>("Game.GameController");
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
    // The key doubles because a namespace and its class share the name Shelf; Startup and
    // DebugLevel follow the same pattern. Inside Game, a bare Shelf means the namespace, so the
    // class has to be written out in full.
    ComponentTypes::Add<Shelf::Shelf>("Game.Shelf.Shelf");
    ComponentTypes::Add<Shelf::Visual>("Game.Shelf.Visual");
    ComponentTypes::Add<Startup::Loading>("Game.Startup.Loading");
    ComponentTypes::Add<Startup::Startup>("Game.Startup.Startup");
    // The content tools.
    ComponentTypes::Add<DebugInventory>("Game.DebugInventory");
    ComponentTypes::Add<DebugInventoryCell>("Game.DebugInventoryCell");
    ComponentTypes::Add<DebugKo7Goal>("Game.DebugKo7Goal");
    ComponentTypes::Add<DebugKo7GoalCell>("Game.DebugKo7GoalCell");
    ComponentTypes::Add<DebugKo7Tools>("Game.DebugKo7Tools");
    ComponentTypes::Add<DebugLevel::DebugLevel>("Game.DebugLevel.DebugLevel");
    // This tool lives in a namespace outside Game, so its key has no "Game." prefix, unlike its
    // neighbours.
    ComponentTypes::Add<Thumbnail::DebugThumbnail>("Thumbnail.DebugThumbnail");
    // The screens.
    ComponentTypes::Add<UI::SafeAreaFitter>("Game.UI.SafeAreaFitter");
    // From here on the screens sit directly in Game, so their keys have no "UI." part; only
    // SafeAreaFitter above has it, coming from the nested namespace. The keys are plain strings
    // that nothing compares with the C++ names.
    ComponentTypes::Add<UIAppButton>("Game.UIAppButton");
    ComponentTypes::Add<UIBadge>("Game.UIBadge");
    ComponentTypes::Add<UICanvasCamera>("Game.UICanvasCamera");
    ComponentTypes::Add<UIConfetti>("Game.UIConfetti");
    ComponentTypes::Add<UIDebugFramerate>("Game.UIDebugFramerate");
    ComponentTypes::Add<UIGdpr>("Game.UIGdpr");
    ComponentTypes::Add<UIGlobalToast>("Game.UIGlobalToast");
    ComponentTypes::Add<UIHeader>("Game.UIHeader");
    ComponentTypes::Add<UIHighlightLayer>("Game.UIHighlightLayer");
    ComponentTypes::Add<UIHint>("Game.UIHint");
    ComponentTypes::Add<UILoading>("Game.UILoading");
    ComponentTypes::Add<UIResult>("Game.UIResult");
    ComponentTypes::Add<UISetting>("Game.UISetting");
    ComponentTypes::Add<UISimpleDialog>("Game.UISimpleDialog");
    ComponentTypes::Add<UIStockFull>("Game.UIStockFull");
    ComponentTypes::Add<UIToggle>("Game.UIToggle");
    ComponentTypes::Add<UITutorial>("Game.UITutorial");

    // Data assets have a registry apart from the components, so a new asset type is added here and
    // not to the list above.
    AssetTypes::Add<Shelf::Layout>("Game.Shelf.Layout");
    AssetTypes::Add<Shelf::LayoutCandidates>("Game.Shelf.LayoutCandidates");

    // The game's scenes, the start-up scene first (build index 0).
    Startup::Startup::RegisterScene();
    // The start-up scene holds index 0 by being registered first, so a further scene belongs
    // somewhere after it.
    GameController::RegisterScene();
    Creative::RegisterScene();
    DebugInventory::RegisterScene();
    DebugLevel::DebugLevel::RegisterScene();
}

// The item master first (its read may still run), then the savers and their pending retries, then the save
// store's folder and password, which the savers no longer hold.
void GameLayer::Reset() {
    InventoryMaster::Reset();
    SaveData::CoinDataSaver::ResetInstance();
    SaveData::CollectionDataSaver::ResetInstance();
    SaveData::ItemDataSaver::ResetInstance();
    SaveData::PlayerDataSaver::ResetInstance();
    SaveData::SettingDataSaver::ResetInstance();
    SaveData::SaveRetry::Reset();
    // The first SaveData is the namespace, the second the class. The password cleared here returns
    // only in AfterFirstSceneLoaded, so between the two calls the store has none from this layer.
    SaveData::SaveData::Reset();
    // These last three stand apart from the save order above. A new singleton or lazy cache of the
    // game needs its own line in this function, or its state carries over into the next start
    // within the same process, for example from one test fixture to the next.
    Analytics::Reset();
    DebugOptions::ResetInstance();
    AdManager::ResetInstance();
}

// The save password comes back once the first scene has loaded, so every save access of the game finds it;
// the debug options join the console then too.
void GameLayer::AfterFirstSceneLoaded() {
    SaveData::SavaDataInitializer::Initialize();
    // Reset dropped the earlier options instance, so the options are installed anew whenever this
    // callback runs.
    DebugOptions::Install();
}

}  // namespace Game
