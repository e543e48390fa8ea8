#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scripts/Conveyor.h"
#include "_Game/Scripts/InputController.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"
#include "_Game/Scripts/PickingController.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Stock.h"

namespace Game {

// Plays one fixed level box by box for recording promotional footage, then stops with the board on screen: no
// curtain, header, dialogs, saves or ads, and parked items are never packed by themselves. In pick-from-right
// mode any front item goes into the rightmost goal that still has room, so a wrong item can be shown going in:
// that box closes with its miss animation and an angry puff rises from it.
class Creative : public Engine::SceneComponent {
public:
    static constexpr std::string_view SceneName = "Creative";
    static constexpr std::string_view SceneKey = "Assets/_Game/Creative/Creative.scene";
    // Where the angry puff stands on the box that received a wrong item.
    static constexpr Engine::Vector3 AngryOffset{0, 0.15f, -0.3f};

    // Registers the scene "Creative" with the scene manager (once).
    static void RegisterScene();
    // Turns pick-from-right mode on for every recording scene that starts from now on, whatever its file says
    // (the desktop's --pick-from-right).
    static void SetPickFromRightOverride(bool on) { s_bPickFromRightOverride = on; }
    static bool PickFromRightOverride() { return s_bPickFromRightOverride; }

    enum class Phase { Loading, Playing, Finished };

    // The tap rule of pick-from-right mode: a front item flies into the rightmost goal of the conveyor's box
    // that still has room, whatever its kind; an item behind another shakes its refusal; nothing else happens.
    void PickFromRight(const Engine::Ref<Inventory>& inventory);
    // The flight of pick-from-right mode into the box that is current when it starts.
    Engine::Task<void> PackToBoxAsync(Engine::Ref<Inventory> inventory, Engine::Vector3 packPosition);

    Phase CurrentPhase() const { return _phase; }
    bool IsPickFromRight() const { return _bPickFromRight; }
    // A wrong item went into the current box and its angry puff has not been shown yet.
    bool IsMiss() const { return _bMiss; }
    const Engine::Ref<Shelf::Shelf>& Board() const { return _shelf; }
    const Engine::Ref<Game::Conveyor>& Line() const { return _conveyor; }
    const Engine::Ref<Game::Stock>& Slots() const { return _stock; }
    PickingController* Picking() const { return _pickingController.get(); }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnStarted() override;
    void OnFrameUpdate() override;
    void OnPhysicsStep() override;

private:
    Engine::Task<void> MainLoop(Engine::CancellationToken ct);
    Engine::Task<void> LoadLoop(Engine::CancellationToken ct);
    Engine::Task<void> AngryAsync(Engine::CancellationToken ct);
    static Engine::Task<void> Flight(Engine::Ref<Creative> self, Engine::Ref<Inventory> inventory,
                                     Engine::Vector3 packPosition);

    static inline bool s_bPickFromRightOverride = false;

    std::shared_ptr<Engine::TextAsset> _levelText;
    int32_t _seed = 0;
    bool _bPickFromRight = false;
    Engine::Ref<Shelf::Shelf> _shelf;
    Engine::Ref<Game::Conveyor> _conveyor;
    Engine::Ref<Game::Stock> _stock;
    std::shared_ptr<Engine::PrefabAsset> _angryParticle;
    AlignmentLoader _alignmentLoader;
    InventoryLoader _inventoryLoader;
    InventoryThumbnailLoader _inventoryThumbnailLoader;
    bool _bMiss = false;
    int32_t _goalPanelIndex = 0;
    Engine::Ref<InputController> _inputController;
    std::unique_ptr<PickingController> _pickingController;
    Engine::Ref<Inventory> _selectedInventory;
    // Taps count only once the load has set the first box: before that there is no box to take them.
    bool _bBoxSet = false;
    Phase _phase = Phase::Loading;
};

}  // namespace Game
