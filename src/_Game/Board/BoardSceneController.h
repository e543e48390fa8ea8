#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/ScreenText.h"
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

// Plays the board of the scene "Board" level after level, with no screens around it: it builds a level's shelf,
// boxes and stock, hands each tap to the picking rules in the frame after it, packs stocked items into the box
// that wants them, rolls the next box in when one is done, and starts the next level on a win or the same level
// reshuffled when the stock is full.
class BoardSceneController : public Engine::SceneComponent {
public:
    static constexpr std::string_view SceneName = "Board";
    static constexpr std::string_view SceneKey = "Assets/_Game/Scenes/Board.scene";

    // Registers the scene "Board" with the scene manager (once).
    static void RegisterScene();
    // The level the scene opens with (1 unless the command line asks for another).
    static int StartLevel() { return s_startLevel; }
    static void SetStartLevel(int level) { s_startLevel = level; }
    // The retries the first level starts with (0 unless a tool asks for a later shuffle).
    static int StartRetryCount() { return s_startRetryCount; }
    static void SetStartRetryCount(int retryCount) { s_startRetryCount = retryCount; }
    // Whether a level file of this number is among the content.
    static bool LevelExists(int level);

    // Raised when a level is won (its last box complete) and when it is lost (the stock full).
    std::function<void(int level)> OnLevelCleared;
    std::function<void(int level)> OnLevelFailed;

    int Level() const { return _level; }
    int RetryCount() const { return _retryCount; }
    // True while taps reach the picking rules: from the first box's arrival to the level's end.
    bool IsPickEnabled() const { return _bPickEnabled; }
    const Engine::Ref<Shelf::Shelf>& Board() const { return _shelf; }
    const Engine::Ref<Game::Conveyor>& Line() const { return _conveyor; }
    const Engine::Ref<Game::Stock>& Slots() const { return _stock; }
    PickingController* Picking() const { return _pickingController.get(); }

    // The input controller's tap callback: the tap waits for the next frame, replacing one still pending.
    void OnClickInventory(Engine::Ref<Inventory> inventory) { _selectedInventory = std::move(inventory); }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnStarted() override;
    void OnFrameUpdate() override;
    void OnPhysicsStep() override;

private:
    enum class Outcome { Cleared, Failed };

    Engine::Task<void> MainLoop(Engine::CancellationToken ct);
    Engine::Task<void> LoadLevelAsync(Engine::CancellationToken ct);
    Engine::Task<Outcome> PlayLoop(Engine::CancellationToken ct);
    Engine::Task<void> PlayCloseAsync(Engine::CancellationToken ct);
    void ExecAutoPack();
    void ShowTexts(std::string_view message);
    void FitCameras();

    static inline int s_startLevel = 1;
    static inline int s_startRetryCount = 0;

    Engine::Ref<Shelf::Shelf> _shelf;
    Engine::Ref<Game::Conveyor> _conveyor;
    Engine::Ref<Game::Stock> _stock;
    Engine::Ref<Engine::ScreenText> _levelText;
    Engine::Ref<Engine::ScreenText> _boxText;
    Engine::Ref<Engine::ScreenText> _messageText;

    AlignmentLoader _alignmentLoader;
    InventoryLoader _inventoryLoader;
    InventoryThumbnailLoader _inventoryThumbnailLoader;
    Engine::Ref<InputController> _inputController;
    std::unique_ptr<PickingController> _pickingController;
    Engine::Ref<Inventory> _selectedInventory;
    bool _bFixedUpdate = false;
    bool _bPickEnabled = false;
    int _level = 1;
    int _retryCount = 0;
    int _fittedWidth = 0, _fittedHeight = 0;  // the screen the cameras were last fitted to
};

}  // namespace Game
