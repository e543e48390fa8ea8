#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scripts/Conveyor.h"
#include "_Game/Scripts/Data/LevelInfo.h"
#include "_Game/Scripts/InputController.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"
#include "_Game/Scripts/PickingController.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Stock.h"

namespace Game {

class UIAppButton;

// Plays the scene "Game" level after level for as long as the scene lives: loads a level behind the curtain,
// runs the first level's tutorial, hands the player's taps to the picking rules in the frame after them, packs
// parked items as the boxes want them, rolls the next box in, and answers a win, a full stock and the settings
// button with their dialogs. Each state is one awaited loop that returns the state to run next.
class GameController : public Engine::SceneComponent {
public:
    static constexpr std::string_view SceneName = "Game";
    static constexpr std::string_view SceneKey = "Assets/_Game/Scenes/Game.scene";

    enum class State : int32_t {
        None = 0,
        LoadLevel = 1,
        Tutorial = 2,
        Game = 3,
        Result = 4,
        StockFull = 5,
        Setting = 6,
        Timeout = 7,
    };

    // What the running main loop keeps between states.
    struct Context {
        bool bApplicationPaused = false;  // read beside the settings press; nothing sets it
        bool bOnSettingClick = false;     // the settings button was pressed
        int32_t ContinueCount = 0;
        bool IsInItemTutorialLevel = false;
        bool IsPickEnabled = false;  // true exactly while the Game state runs
        bool IsRetry = false;
        int32_t LastVehicleInJamNum = 0;
        float PlayTime = 0;                        // scaled seconds of play in this level
        Engine::Ref<Inventory> SelectedInventory;  // the pending tap
    };

    // Failures in a row (without a level won between) after which the flow gives up on the level it is on and
    // plays the one below it instead.
    static constexpr int FailuresBeforeFallback = 3;

    // Registers the scene "Game" with the scene manager (once).
    static void RegisterScene();

    // Bound to the settings button.
    void OnSettingClick() { _context.bOnSettingClick = true; }
    // The input controller's tap callback: the tap waits for the next frame, replacing one still pending.
    void OnClickInventory(Engine::Ref<Inventory> inventory) { _context.SelectedInventory = std::move(inventory); }

    // What the flow is doing, for the screens, the tools and the tests.
    State CurrentState() const { return _state; }
    const Context& GetContext() const { return _context; }
    const Game::LevelInfo& GetLevelInfo() const { return _levelInfo; }
    bool IsFixedUpdate() const { return _bFixedUpdate; }
    const Engine::Ref<Shelf::Shelf>& GetShelf() const { return _shelf; }
    const Engine::Ref<Game::Conveyor>& GetConveyor() const { return _conveyor; }
    const Engine::Ref<Game::Stock>& GetStock() const { return _stock; }
    PickingController* Picking() const { return _pickingController.get(); }
    const InventoryLoader& GetInventoryLoader() const { return _inventoryLoader; }
    // The seed the shelf on the board was laid out with.
    int32_t LayoutSeed() const { return _layoutSeed; }

    // The layout seed of a try: the level's seed plus its retries, wrapping around on 32 bits as the game's
    // arithmetic always has (a seed near the top of the range must not overflow).
    static int32_t TrySeed(int32_t seed, int32_t retryCount);

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnStarted() override;
    void OnFrameUpdate() override;
    void OnPhysicsStep() override;

private:
    Engine::Task<void> MainLoop(Engine::CancellationToken ct);
    Engine::Task<State> ExecState(State state, Engine::CancellationToken ct);

    Engine::Task<State> LoadLevelLoop(Engine::CancellationToken ct);
    Engine::Task<State> TutorialLoop(Engine::CancellationToken ct);
    Engine::Task<State> GameLoop(Engine::CancellationToken ct);
    Engine::Task<State> ResultLoop(Engine::CancellationToken ct);
    Engine::Task<State> StockFullLoop(Engine::CancellationToken ct);
    Engine::Task<State> SettingLoop(Engine::CancellationToken ct);
    Engine::Task<State> TimeoutLoop(Engine::CancellationToken ct);

    Engine::Task<void> GameLoop_PlayClose(Engine::CancellationToken ct);
    Engine::Task<void> GameLoop_PackComplete(Engine::CancellationToken ct);
    void GameLoop_ExecAutoPack();

    // After a state failed: puts the screens of that state away and says where the flow goes on.
    Engine::Task<State> RecoverAsync(State failedState, std::string what, Engine::CancellationToken ct);
    // Whether a tap handed to the picking rules was taken (the item set off for a box or a slot).
    bool PickAccepted(const Engine::Ref<Inventory>& inventory);
    void FitCameras();

    Engine::Ref<Shelf::Shelf> _shelf;
    Engine::Ref<Game::Conveyor> _conveyor;
    Engine::Ref<Game::Stock> _stock;
    Engine::Ref<UIAppButton> _settingButton;
    AlignmentLoader _alignmentLoader;
    InventoryLoader _inventoryLoader;
    InventoryThumbnailLoader _inventoryThumbnailLoader;
    bool _bFixedUpdate = false;
    Context _context;
    Engine::Ref<InputController> _inputController;
    Game::LevelInfo _levelInfo;
    std::unique_ptr<PickingController> _pickingController;

    State _state = State::None;
    int _failuresInRow = 0;
    int _fallbackLevel = 0;  // above 0: the level played in place of one that keeps failing
    int32_t _layoutSeed = 0;
    int _fittedWidth = 0, _fittedHeight = 0;  // the screen the cameras were last fitted to
};

}  // namespace Game
