/*
 * Runs the board as one long coroutine: load a level, play it until it is won or lost, then go on
 * or retry. Beside it, frame updates hand taps to the picking rules while the coroutine polls the
 * boxes and the stock and moves the belt. The two sides share the pending tap, the target box and
 * the flag that lets taps through. That is why loading sets the target before it raises the flag.
 */
#include "_Game/Board/BoardSceneController.h"

#include <string>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/SceneFiles.h"
#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Data/LevelInfo.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/UICameraController.h"

namespace Game {

namespace {}

using Engine::CancellationToken;
using Engine::Ref;
using Engine::Task;
using Engine::Wait;

void BoardSceneController::RegisterScene() {
    if (!Engine::SceneManager::IsRegistered(std::string(SceneName)))
        Engine::SceneFiles::Register(std::string(SceneName), std::string(SceneKey));
}

bool BoardSceneController::LevelExists(int level) {
    return level >= 1 &&
           Engine::AssetStore::Exists(fmt::format(fmt::runtime(LevelLoader::LevelPath), LevelInfo::LevelFile(level)));
}

void BoardSceneController::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_shelf", _shelf);
    v.Field("_conveyor", _conveyor);
    v.Field("_stock", _stock);
    v.Field("_levelText", _levelText);
    v.Field("_boxText", _boxText);
    v.Field("_messageText", _messageText);
}

void BoardSceneController::OnStarted() {
    Engine::Application::SetTargetFrameRate(60);
    // From here on the world moves only when OnPhysicsStep steps it, which keeps the shelf's own
    // update in pace with it.
    Engine::PhysicsWorld::SetSteppedByScript(true);
    _inputController = GetComponent<InputController>();
    if (_inputController) {
        Ref<BoardSceneController> self(this);
        _inputController->OnClickInventory = [self](Ref<Inventory> inventory) {
            if (self) self->OnClickInventory(std::move(inventory));
        };
    }
    _pickingController = std::make_unique<PickingController>(_stock);
    _level = s_startLevel;
    _retryCount = s_startRetryCount;
    if (!LevelExists(_level)) {
        Engine::Log::Warning(fmt::format("There is no level {0}; the board starts at level 1", _level));
        _level = 1;
    }
    // Started last, since the loop relies on the picking controller and on a level number already
    // checked. The destroy token ties the loop to the life of this object.
    MainLoop(Object().DestroyToken()).Forget();
}

// The tap of the last frame goes to the picking rules; a tap on a parked item waits, as parked items only ever
// leave for a box by themselves.
void BoardSceneController::OnFrameUpdate() {
    // A window resized by hand is fitted at once, not only at the next level.
    if (_fittedWidth != Engine::Screen::Width() || _fittedHeight != Engine::Screen::Height()) FitCameras();
    // A tap made while picking is off stays pending; the end of the next load drops it.
    if (!_bPickEnabled || !_selectedInventory) return;
    if (_selectedInventory->CurrentStatus() == Inventory::Status::Stock) return;
    _pickingController->Pick(_selectedInventory);
    _selectedInventory.Reset();
}

void BoardSceneController::OnPhysicsStep() {
    // Raised by the first load and not lowered again, so physics runs on through wins, losses and
    // later loads.
    if (!_bFixedUpdate) return;
    // The world goes first, so the shelf's update works on the positions of this step.
    Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
    if (_shelf) _shelf->MyFixedUpdate(Engine::Time::FixedStep);
}

Task<void> BoardSceneController::MainLoop(CancellationToken ct) {
    while (!ct.IsCancellationRequested()) {
        co_await LoadLevelAsync(ct);
        const Outcome outcome = co_await PlayLoop(ct);
        if (outcome == Outcome::Cleared) {
            Engine::Log::Info(fmt::format("Level {0} cleared", _level));
            ShowTexts("Clear!");
            if (OnLevelCleared) OnLevelCleared(_level);
            // The last box rolls away before the next level's boxes come in on the same belt.
            co_await _conveyor->MoveFinish();
            co_await Wait::Delay(0.4, ct);
            // After level 7 comes 8 if its file exists, otherwise the game wraps round to 1.
            _level = LevelExists(_level + 1) ? _level + 1 : 1;
            _retryCount = 0;
        } else {
            Engine::Log::Info(fmt::format("Level {0} failed: the stock is full", _level));
            ShowTexts("Stock full");
            if (OnLevelFailed) OnLevelFailed(_level);
            co_await Wait::Delay(1.0, ct);
            // The level number stays as it is; the higher count alone changes the seed of the next
            // load.
            ++_retryCount;
        }
    }
}

Task<void> BoardSceneController::LoadLevelAsync(CancellationToken ct) {
    // Lowered before the first wait, so no tap reaches the picking rules while the shelf and the
    // boxes are being replaced.
    _bPickEnabled = false;
    _bFixedUpdate = true;
    co_await InventoryMaster::Load(ct);
    // After the last level of its own the files of the tail repeat, each pass shuffled by the level number.
    const Data::Level level = co_await LevelLoader::LoadLevelData(LevelInfo::LevelFile(_level), ct);
    // The retry count is added to this below. A level within the limit whose file says 50 is built
    // with 52 on its second retry; beyond the limit the level number stands in for the 50.
    const int32_t seed = _level > Global::Level::Max ? _level : level.Seed;

    _inventoryLoader.Dispose();
    _inventoryThumbnailLoader.Dispose();
    _alignmentLoader.Dispose();
    std::vector<InventoryType> types;
    std::unordered_set<InventoryType> seen;
    for (int32_t id : level.InventoryIds.Ids) {
        InventoryType type = InventoryMaster::GetInventoryType(id);
        // The set drops repeats while the list keeps the order of first sight: types A, B, A are
        // preloaded as A, B.
        if (seen.insert(type).second) types.push_back(std::move(type));
    }
    co_await _inventoryLoader.Preload(types, ct);
    co_await _inventoryThumbnailLoader.Preload(types, ct);
    co_await _alignmentLoader.Preload(level.Alignment, ct);

    _shelf->Destroy();
    // Each retry reshuffles the shelf; the first level keeps its fixed layout.
    co_await _shelf->InstantiateInventories(_inventoryLoader, _alignmentLoader, level.InventoryIds, level.Alignment,
                                            seed + _retryCount, _level == 1);
    _conveyor->Setup(level.Goals, _inventoryThumbnailLoader);
    _stock->Setup();
    FitCameras();
    ShowTexts("");
    Engine::Log::Info(fmt::format("Level {0} (retry {1}, seed {2})", _level, _retryCount, seed + _retryCount));

    co_await _conveyor->MoveStart();
    _pickingController->SetPackingBox(_conveyor->CurrentPackingBox());
    // Taps made before the first box arrived had nowhere to go.
    _selectedInventory.Reset();
    // Raised last, when the picking rules have their target box and old taps are gone.
    _bPickEnabled = true;
}

Task<BoardSceneController::Outcome> BoardSceneController::PlayLoop(CancellationToken ct) {
    while (true) {
        co_await Wait::NextFrame(ct);
        // Asked before the single box is looked at, so the last box leads to the win and not to a
        // call for a next box that does not exist.
        if (_conveyor->IsCompleted()) {
            _bPickEnabled = false;
            co_await PlayCloseAsync(ct);
            ShowTexts("");
            co_return Outcome::Cleared;
        }
        if (_conveyor->CurrentPackingBox()->IsCompleted()) {
            // Taps during the change still count: with the finished box still the target they go to the stock.
            co_await PlayCloseAsync(ct);
            co_await _conveyor->MoveNext();
            _pickingController->SetPackingBox(_conveyor->CurrentPackingBox());
            ShowTexts("");
            continue;
        }
        // Packing comes before the check for a full stock, so a stock that the current box can
        // relieve is not counted as a loss. A finished box is also dealt with before that check,
        // which gives the next box its chance to take parked items.
        ExecAutoPack();
        if (_stock->IsFull()) {
            _bPickEnabled = false;
            co_return Outcome::Failed;
        }
    }
}

// Takes about 1.1 seconds and leaves the closed box current; moving the belt is up to the caller.
Task<void> BoardSceneController::PlayCloseAsync(CancellationToken ct) {
    co_await Wait::Delay(0.1, ct);
    _conveyor->CurrentPackingBox()->PlayClose();
    ShowTexts("");
    co_await Wait::Delay(1.0, ct);
}

// Walks a copy, so the slots that these flights empty do not disturb the walk.
void BoardSceneController::ExecAutoPack() {
    const auto stocked = _stock->Inventories();
    for (const Ref<Inventory>& inventory : stocked)
        if (inventory) _pickingController->PackFromStockIfPossible(inventory);
}

void BoardSceneController::FitCameras() {
    // The size is noted even when a camera is missing, or OnFrameUpdate would fit again every
    // frame. It starts as 0 by 0, so the first frame with a real screen size fits the cameras.
    _fittedWidth = Engine::Screen::Width();
    _fittedHeight = Engine::Screen::Height();
    if (Ref<CameraController> camera = CameraController::Instance()) camera->Setup();
    if (Ref<UICameraController> screen = UICameraController::Instance()) screen->Setup();
}

// Each text may be absent from the scene. The box count waits until the conveyor has boxes, so
// "Boxes 0/0" is not shown, and an empty message clears the old one.
void BoardSceneController::ShowTexts(std::string_view message) {
    if (_levelText) _levelText->SetText(fmt::format("Level {0}", _level));
    if (_boxText && _conveyor && !_conveyor->PackingBoxes().empty()) {
        _boxText->SetText(fmt::format("Boxes {0}/{1}", _conveyor->PackedCount(), _conveyor->PackingBoxes().size()));
    }
    if (_messageText) _messageText->SetText(std::string(message));
}

}  // namespace Game
