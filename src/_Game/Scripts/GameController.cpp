#include "_Game/Scripts/GameController.h"

// Sections: scene and wiring / per-frame hand-off and physics / main loop and recovery / LoadLevel / Tutorial /
// Game / Result, StockFull, Setting, Timeout.

#include <exception>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/SceneFiles.h"
#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "_Game/Scripts/Analytics.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelContent.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/UI/Scripts/UIAppButton.h"
#include "_Game/UI/Scripts/UIConfetti.h"
#include "_Game/UI/Scripts/UIHeader.h"
#include "_Game/UI/Scripts/UILoading.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UIStockFull.h"
#include "_Game/UI/Scripts/UITutorial.h"

namespace Game {

namespace {

SaveData::PlayerData& Player() { return SaveData::PlayerDataSaver::Instance().Data(); }
void SavePlayer() { SaveData::PlayerDataSaver::Instance().Save(); }

std::string_view StateName(GameController::State state) {
    switch (state) {
        case GameController::State::None:
            return "None";
        case GameController::State::LoadLevel:
            return "LoadLevel";
        case GameController::State::Tutorial:
            return "Tutorial";
        case GameController::State::Game:
            return "Game";
        case GameController::State::Result:
            return "Result";
        case GameController::State::StockFull:
            return "StockFull";
        case GameController::State::Setting:
            return "Setting";
        case GameController::State::Timeout:
            return "Timeout";
    }
    return "?";
}
}  // namespace

using Engine::CancellationToken;
using Engine::Ref;
using Engine::Task;
using Engine::Wait;
using Status = Inventory::Status;

// ---- Scene and wiring -------------------------------------------------------------------------------------------

void GameController::RegisterScene() {
    Engine::SceneFiles::RegisterOnce(std::string(SceneName), std::string(SceneKey));
}

int32_t GameController::TrySeed(int32_t seed, int32_t retryCount) {
    return static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(retryCount));
}

void GameController::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_shelf", _shelf);
    v.Field("_conveyor", _conveyor);
    v.Field("_stock", _stock);
    v.Field("_settingButton", _settingButton);
}

void GameController::OnStarted() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::PhysicsWorld::SetSteppedByScript(true);
    Ref<GameController> self(this);
    _inputController = GetComponent<InputController>();
    if (_inputController) {
        _inputController->OnClickInventory = [self](Ref<Inventory> inventory) {
            if (self) self->OnClickInventory(std::move(inventory));
        };
    }
    if (_settingButton) {
        _settingButton->OnClickWithInterval.Add([self] {
            if (self) self->OnSettingClick();
        });
    }
    _pickingController = std::make_unique<PickingController>(_stock);
    MainLoop(Object().DestroyToken()).Forget();
}

// ---- Per-frame hand-off and physics -----------------------------------------------------------------------------

// The tap of the last frame goes to the picking rules, and only while the Game state runs. A tap on a parked item
// waits: parked items only ever leave for a box by themselves.
void GameController::OnFrameUpdate() {
    // A desktop window resized by hand is fitted at once, not only at the next level.
    if (_fittedWidth > 0 && (_fittedWidth != Engine::Screen::Width() || _fittedHeight != Engine::Screen::Height()))
        FitCameras();
    Ref<Inventory>& selected = _context.SelectedInventory;
    if (!_context.IsPickEnabled || !selected) return;
    if (selected->CurrentStatus() == Status::Stock) return;
    _pickingController->Pick(selected);
    selected.Reset();
}

void GameController::OnPhysicsStep() {
    if (!_bFixedUpdate) return;
    Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
    if (_shelf) _shelf->MyFixedUpdate(Engine::Time::FixedStep);
}

void GameController::FitCameras() {
    _fittedWidth = Engine::Screen::Width();
    _fittedHeight = Engine::Screen::Height();
    CameraController::Instance()->Setup();
    UICameraController::Instance()->Setup();
}

// ---- Main loop and recovery -------------------------------------------------------------------------------------

Task<void> GameController::MainLoop(CancellationToken ct) {
    _context = Context{};
    State state = State::LoadLevel;
    while (!ct.IsCancellationRequested()) {
        std::string failure;
        try {
            state = co_await ExecState(state, ct);
        } catch (const Engine::CancelledError&) {
            if (ct.IsCancellationRequested()) co_return;
            failure = "a wait was cancelled";
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty()) state = co_await RecoverAsync(state, std::move(failure), ct);
    }
}

Task<GameController::State> GameController::ExecState(State state, CancellationToken ct) {
    _state = state;
    switch (state) {
        case State::LoadLevel:
            co_return co_await LoadLevelLoop(ct);
        case State::Tutorial:
            co_return co_await TutorialLoop(ct);
        case State::Game:
            co_return co_await GameLoop(ct);
        case State::Result:
            co_return co_await ResultLoop(ct);
        case State::StockFull:
            co_return co_await StockFullLoop(ct);
        case State::Setting:
            co_return co_await SettingLoop(ct);
        case State::Timeout:
            co_return co_await TimeoutLoop(ct);
        default:
            co_return State::None;
    }
}

// A level that cannot be played must not leave the player behind a curtain for good: the failure is logged, the
// screens of the failed state are put away and the level is loaded again; after several failures in a row the
// flow steps down to the level below, and on, until one plays. Winning that stand-in moves the player past the
// level that kept failing.
Task<GameController::State> GameController::RecoverAsync(State failedState, std::string what, CancellationToken ct) {
    ++_failuresInRow;
    // The level as last loaded: the player record itself may be what failed to read.
    const int level = _levelInfo.PlayerLevel() > 0 ? _levelInfo.PlayerLevel() : 1;
    Engine::Log::Error(
        fmt::format("The level flow failed in the state {0} at level {1}: {2}", StateName(failedState), level, what));
    _context.IsPickEnabled = false;
    _bFixedUpdate = true;
    try {
        switch (failedState) {
            case State::Tutorial:
                if (auto tutorial = UITutorial::Instance()) tutorial->Hide();
                break;
            case State::Result:
                if (auto confetti = UIConfetti::Instance()) confetti->Stop();
                if (auto result = UIResult::Instance()) result->Hide();
                break;
            case State::StockFull:
                if (auto stockFull = UIStockFull::Instance()) stockFull->Hide();
                break;
            case State::Setting:
                if (auto setting = UISetting::Instance()) setting->Hide();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Putting the screens away after the failure failed too: {0}", e.what()));
    }
    if (_failuresInRow >= FailuresBeforeFallback) {
        const int from = _fallbackLevel > 0 ? _fallbackLevel : level;
        _fallbackLevel = from > 1 ? from - 1 : 1;
        Engine::Log::Warning(
            fmt::format("Level {0} keeps failing; level {1} is played in its place", from, _fallbackLevel));
    }
    // Never again in this frame: a step that fails at once must not keep the frame from ending.
    co_await Wait::NextFrame(ct);
    if (_failuresInRow > FailuresBeforeFallback && _fallbackLevel == 1) co_await Wait::Delay(1.0, ct);
    co_return State::LoadLevel;
}

// ---- LoadLevel --------------------------------------------------------------------------------------------------

Task<GameController::State> GameController::LoadLevelLoop(CancellationToken ct) {
    const double startTime = Engine::Time::GameTime();
    _bFixedUpdate = true;
    UILoading::Instance()->Show();

    const int level = _fallbackLevel > 0 ? _fallbackLevel : Player().Level;
    _levelInfo = Game::LevelInfo(GameMode::Level, level, level);
    co_await InventoryMaster::Load(ct);
    const Data::Level levelData = co_await LevelLoader::LoadLevelData(_levelInfo.LoadedLevel(), ct);
    // Past the last file the files repeat: the level number shuffles each pass differently.
    const int32_t seed = level > Global::Level::Max ? _levelInfo.DisplayLevel() : levelData.Seed;

    co_await PreloadLevelContent(_inventoryLoader, _inventoryThumbnailLoader, _alignmentLoader, levelData, ct);

    _shelf->Destroy();
    _layoutSeed = TrySeed(seed, Player().RetryCountInLevel);
    co_await _shelf->InstantiateInventories(_inventoryLoader, _alignmentLoader, levelData.InventoryIds,
                                            levelData.Alignment, _layoutSeed, _levelInfo.DisplayLevel() == 1);
    _conveyor->Setup(levelData.Goals, _inventoryThumbnailLoader);
    _stock->Setup();
    FitCameras();
    UIHeader::Instance()->Show(_levelInfo.DisplayLevel(), static_cast<int>(levelData.Goals.Ids.size()), 0);

    const double remaining = startTime + Global::MinLoadingTime - Engine::Time::GameTime();
    if (remaining > 0) co_await Wait::Delay(remaining, ct);
    if (UILoading::Instance()->IsShow()) UILoading::Instance()->Hide();

    _context.ContinueCount = 0;
    _context.IsInItemTutorialLevel = false;
    _context.PlayTime = 0;
    Analytics::LevelStart(_levelInfo.GameMode(), _levelInfo.DisplayLevel());

    co_await _conveyor->MoveStart();
    _pickingController->SetPackingBox(_conveyor->CurrentPackingBox());
    // A tap made before the first box stood at the packing point had nowhere to go: it is dropped here rather
    // than handed on later, also on the first level, where the tutorial would otherwise take it as its first pick.
    _context.SelectedInventory.Reset();
    _failuresInRow = 0;
    co_return _levelInfo.DisplayLevel() == 1 ? State::Tutorial : State::Game;
}

// ---- Tutorial ---------------------------------------------------------------------------------------------------

bool GameController::PickAccepted(const Ref<Inventory>& inventory) {
    if (!inventory) return false;
    const Status before = inventory->CurrentStatus();
    const bool wasMoving = inventory->IsMoving();
    _pickingController->Pick(inventory);
    // A refused tap leaves the item where it is: still behind another, already on its way, or with no free slot.
    return !wasMoving && (before == Status::ShelfFront || before == Status::Stock) && inventory &&
           inventory->IsMoving();
}

Task<GameController::State> GameController::TutorialLoop(CancellationToken ct) {
    auto& localization = QuillfenTeamKo7::LocalizationManager::Instance();

    // Phase one: three picks of the items the finger shows.
    UITutorial::Instance()->Show();
    UITutorial::Instance()->ShowMidMessage(localization.Get("TUTORIAL_TAP"));
    UITutorial::Instance()->ShowFinger();
    int count = 0;
    while (!ct.IsCancellationRequested()) {
        const auto& items = _shelf->Inventories();
        Ref<Inventory> a = items.size() > 0 ? items[0] : Ref<Inventory>();
        Ref<Inventory> b = items.size() > 1 ? items[1] : Ref<Inventory>();
        Ref<Inventory> c = items.size() > 2 ? items[2] : Ref<Inventory>();
        for (const Ref<Inventory>& target : {c, b, a}) {
            if (!target) continue;
            const Status status = target->CurrentStatus();
            if (status == Status::Shelf || (status == Status::ShelfFront && !target->IsMoving())) {
                UITutorial::Instance()->SetFingerPosition(target->Transform().Position(), 0, 0);
                break;
            }
        }
        const Ref<Inventory> selected = _context.SelectedInventory;
        if (selected && (selected == a || selected == b || selected == c)) {
            // Only a pick the rules took counts: a second tap on an item already flying must not use up a pick
            // and leave the first box short with no way to fill it.
            if (PickAccepted(selected)) ++count;
            if (count >= 3) break;
        }
        _context.SelectedInventory.Reset();
        co_await Wait::NextFrame(ct);
    }
    UITutorial::Instance()->HideFinger();
    UITutorial::Instance()->HideMidMessage();

    // Phase two: the first box closes and the next rolls in; no tap is handled.
    while (!ct.IsCancellationRequested()) {
        if (_conveyor->CurrentPackingBox()->IsCompleted()) {
            co_await GameLoop_PackComplete(ct);
            break;
        }
        co_await Wait::NextFrame(ct);
    }

    // Phase three: three taps of the player's own.
    UITutorial::Instance()->Show();
    UITutorial::Instance()->ShowMidMessage(localization.Get("TUTORIAL_GOAL"));
    count = 0;
    while (!ct.IsCancellationRequested()) {
        _context.SelectedInventory.Reset();
        co_await Wait::NextFrame(ct);
        if (const Ref<Inventory> selected = _context.SelectedInventory) {
            _pickingController->Pick(selected);
            if (++count >= 3) break;
        }
    }
    UITutorial::Instance()->HideMidMessage();
    UITutorial::Instance()->Hide();
    co_return State::Game;
}

// ---- Game -------------------------------------------------------------------------------------------------------

Task<GameController::State> GameController::GameLoop(CancellationToken ct) {
    _bFixedUpdate = true;
    _context.SelectedInventory.Reset();
    _context.bApplicationPaused = false;
    _context.bOnSettingClick = false;
    _context.IsPickEnabled = true;
    _context.IsRetry = false;
    State next = State::None;
    while (true) {
        if (ct.IsCancellationRequested()) break;
        co_await Wait::NextFrame(ct);
        if (_conveyor->IsCompleted()) {
            co_await GameLoop_PlayClose(ct);
            UIHeader::Instance()->SetGauge(_conveyor->PackedCount());
            _conveyor->MoveFinish().Forget();
            next = State::Result;
            break;
        }
        if (_conveyor->CurrentPackingBox()->IsCompleted()) {
            co_await GameLoop_PackComplete(ct);
            continue;
        }
        GameLoop_ExecAutoPack();
        if (_stock->IsFull()) {
            next = State::StockFull;
            break;
        }
        if (_context.bOnSettingClick || _context.bApplicationPaused) {
            next = State::Setting;
            break;
        }
        _context.PlayTime += Engine::Time::DeltaTime();
    }
    _context.IsPickEnabled = false;
    co_return next;
}

Task<void> GameController::GameLoop_PlayClose(CancellationToken ct) {
    co_await Wait::Delay(0.1, ct);
    _conveyor->CurrentPackingBox()->PlayClose();
    co_await Wait::Delay(1.0, ct);
}

// Until the next box is set, taps still go to the box just completed, which has no free goal: they park.
Task<void> GameController::GameLoop_PackComplete(CancellationToken ct) {
    co_await GameLoop_PlayClose(ct);
    UIHeader::Instance()->SetGauge(_conveyor->PackedCount());
    co_await _conveyor->MoveNext();
    _pickingController->SetPackingBox(_conveyor->CurrentPackingBox());
}

// Walks a copy, so the slots that these flights empty do not disturb the walk.
void GameController::GameLoop_ExecAutoPack() {
    const auto stocked = _stock->Inventories();
    for (const Ref<Inventory>& inventory : stocked)
        if (inventory) _pickingController->PackFromStockIfPossible(inventory);
}

// ---- Result, StockFull, Setting, Timeout ------------------------------------------------------------------------

Task<GameController::State> GameController::ResultLoop(CancellationToken ct) {
    _failuresInRow = 0;
    _fallbackLevel = 0;
    Player().Level += 1;
    Player().RetryCountInLevel = 0;
    SavePlayer();
    Analytics::LevelComplete(_levelInfo.GameMode(), _levelInfo.DisplayLevel(), 1, _context.PlayTime);
    UIConfetti::Instance()->Play();
    co_await Wait::Delay(1.0, ct);
    UIResult::Instance()->Show();
    auto waiting = [] { return UIResult::Instance()->Result() == UIResult::ResultType::Show; };
    co_await Wait::While(waiting, ct);
    UIResult::Instance()->Hide();
    UIConfetti::Instance()->Stop();
    co_return State::LoadLevel;
}

Task<GameController::State> GameController::StockFullLoop(CancellationToken ct) {
    _bFixedUpdate = false;
    Player().RetryCountInLevel += 1;
    SavePlayer();
    Analytics::LevelFailed(_levelInfo.GameMode(), _levelInfo.DisplayLevel(), "StockFull");
    co_await Wait::Delay(1.0, ct);
    std::vector<InventoryType> inventoryTypes;
    for (const Ref<Inventory>& inventory : _stock->Inventories())
        if (inventory) inventoryTypes.push_back(inventory->InventoryType());
    UIStockFull::Instance()->Show(_inventoryLoader, inventoryTypes);
    auto waiting = [] { return UIStockFull::Instance()->Result() == UIStockFull::ResultType::Show; };
    co_await Wait::While(waiting, ct);
    UIStockFull::Instance()->Hide();
    if (UIStockFull::Instance()->Result() == UIStockFull::ResultType::Expand) {
        Analytics::LevelExpand(_levelInfo.GameMode(), _levelInfo.DisplayLevel());
        _stock->Expand();
        co_return State::Game;
    }
    Analytics::LevelRetry(_levelInfo.GameMode(), _levelInfo.DisplayLevel());
    _bFixedUpdate = true;
    co_return State::LoadLevel;
}

Task<GameController::State> GameController::SettingLoop(CancellationToken ct) {
    _bFixedUpdate = false;
    UISetting::Instance()->Show();
    auto waiting = [] { return UISetting::Instance()->Result() == UISetting::ResultType::None; };
    co_await Wait::While(waiting, ct);
    UISetting::Instance()->Hide();
    _context.bOnSettingClick = false;
    _bFixedUpdate = true;
    if (UISetting::Instance()->Result() == UISetting::ResultType::Retry) {
        Player().RetryCountInLevel += 1;
        SavePlayer();
        co_return State::LoadLevel;
    }
    // Quit plays on like Resume.
    co_return State::Game;
}

// No state leads here.
Task<GameController::State> GameController::TimeoutLoop(CancellationToken ct) {
    Engine::Log::Info("TimeoutLoop");
    _bFixedUpdate = false;
    Analytics::LevelFailed(_levelInfo.GameMode(), _levelInfo.DisplayLevel(), "Timeout");
    co_await Wait::Delay(1.0, ct);
    _bFixedUpdate = true;
    co_return State::LoadLevel;
}

}  // namespace Game
