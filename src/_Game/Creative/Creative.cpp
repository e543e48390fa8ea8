/*
 * Plays a single level, given as a text in the scene's fields, from loading to the last box and
 * then stops. One coroutine loads, watches the current box and moves the belt, while frame updates
 * turn taps into picks. A pick goes either to the picking controller or to a flight of this class
 * that packs from the right. A flight whose item the box refuses raises a shared miss flag, and
 * the coroutine reads it when the box is complete to choose how it closes.
 */
#include "_Game/Creative/Creative.h"

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/SceneFiles.h"
#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Time.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelContent.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/UICameraController.h"

namespace Game {

using Engine::CancellationToken;
using Engine::Ref;
using Engine::Task;
using Engine::Vector3;
using Engine::Wait;
using Status = Inventory::Status;

void Creative::RegisterScene() { Engine::SceneFiles::RegisterOnce(std::string(SceneName), std::string(SceneKey)); }

void Creative::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_levelText", _levelText);
    v.Field("_seed", _seed);
    v.Field("_bPickFromRight", _bPickFromRight);
    v.Field("_shelf", _shelf);
    v.Field("_conveyor", _conveyor);
    v.Field("_stock", _stock);
    v.Field("_angryParticle", _angryParticle);
}

void Creative::OnStarted() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::PhysicsWorld::SetSteppedByScript(true);
    // The override can only turn the mode on; left false, it keeps what the scene's field says.
    if (s_bPickFromRightOverride) _bPickFromRight = true;
    _inputController = GetComponent<InputController>();
    if (_inputController) {
        Ref<Creative> self(this);
        _inputController->OnClickInventory = [self](Ref<Inventory> inventory) {
            if (self) self->_selectedInventory = std::move(inventory);
        };
    }
    MainLoop(Object().DestroyToken()).Forget();
}

// The tap of the last frame is handed on whatever the loop is doing, a tap on a parked item included.
void Creative::OnFrameUpdate() {
    if (!_selectedInventory) return;
    Ref<Inventory> inventory = std::move(_selectedInventory);
    _selectedInventory.Reset();
    // The tap is already cleared here, so one made before the first box arrives is lost and not
    // played later.
    if (!_bBoxSet) return;
    if (_bPickFromRight) {
        PickFromRight(inventory);
    } else {
        _pickingController->Pick(inventory);
    }
}

void Creative::OnPhysicsStep() {
    // Steps during loading as well, so the shelf's items can move before the first box comes in.
    Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
    if (_shelf) _shelf->MyFixedUpdate(Engine::Time::FixedStep);
}

Task<void> Creative::LoadLoop(CancellationToken ct) {
    _pickingController = std::make_unique<PickingController>(_stock);
    co_await InventoryMaster::Load(ct);
    const std::string source = _levelText ? _levelText->Key() : std::string("(no level text)");
    const Data::Level levelData = LevelLoader::ParseLevelData(_levelText ? _levelText->Text() : "", source);

    co_await PreloadLevelContent(_inventoryLoader, _inventoryThumbnailLoader, _alignmentLoader, levelData, ct);

    _shelf->Destroy();
    // The recording's own seed, never the first level's fixed layout.
    co_await _shelf->InstantiateInventories(_inventoryLoader, _alignmentLoader, levelData.InventoryIds,
                                            levelData.Alignment, _seed, false);
    _conveyor->Setup(levelData.Goals, _inventoryThumbnailLoader);
    _stock->Setup();
    if (Ref<CameraController> camera = CameraController::Instance()) camera->Setup();
    if (Ref<UICameraController> screen = UICameraController::Instance()) screen->Setup();

    co_await Wait::Delay(1.0, ct);
    co_await _conveyor->MoveStart();
    _pickingController->SetPackingBox(_conveyor->CurrentPackingBox());
    // Raised last, because both ways of picking need a current box. It stays up afterwards, so
    // taps are also taken while the belt moves.
    _bBoxSet = true;
}

Task<void> Creative::MainLoop(CancellationToken ct) {
    _phase = Phase::Loading;
    co_await LoadLoop(ct);
    _phase = Phase::Playing;
    while (!ct.IsCancellationRequested()) {
        co_await Wait::NextFrame(ct);
        // Leaves before the closing steps below, as the last box is closed after the loop and has
        // no next box to roll in.
        if (_conveyor->IsCompleted()) break;
        if (!_conveyor->CurrentPackingBox()->IsCompleted()) continue;
        // A plain close holds the belt for 1.0 second; a miss adds 0.5 before the box closes, 1.5
        // in all.
        if (!_bMiss) {
            _conveyor->CurrentPackingBox()->PlayClose();
        } else {
            co_await Wait::Delay(0.5, ct);
            _conveyor->CurrentPackingBox()->PlayCloseMiss();
            // Not awaited, so its 0.4 second delay runs inside the 1.0 second pause below. The
            // effect thus appears, and the miss is cleared, before the belt brings the next box.
            AngryAsync(ct).Forget();
        }
        co_await Wait::Delay(1.0, ct);
        co_await _conveyor->MoveNext();
        _pickingController->SetPackingBox(_conveyor->CurrentPackingBox());
    }
    // Cancellation also ends the loop, and then the closing steps must not run.
    if (ct.IsCancellationRequested()) co_return;
    // The last box always closes plainly, even with a wrong item in it.
    _conveyor->CurrentPackingBox()->PlayClose();
    co_await Wait::Delay(1.0, ct);
    co_await _conveyor->MoveFinish();
    _phase = Phase::Finished;
}

// The belt has not moved yet, so the current box is the one that just closed with a miss.
Task<void> Creative::AngryAsync(CancellationToken ct) {
    co_await Wait::Delay(0.4, ct);
    if (_angryParticle) {
        if (Ref<PackingBox> box = _conveyor->CurrentPackingBox()) {
            Ref<Engine::SceneObject> effect = _angryParticle->Instantiate(&box->Object());
            if (effect) effect->SetLocalPosition(AngryOffset);
        }
    }
    // Cleared even when there is no particle to show, or the next box would close as a miss too.
    _bMiss = false;
}

void Creative::PickFromRight(const Ref<Inventory>& inventory) {
    // An item already in flight is turned away, so a second tap cannot reserve another place for
    // it.
    if (!_bBoxSet || !inventory || inventory->IsMoving()) return;
    Ref<PackingBox> box = _conveyor->CurrentPackingBox();
    switch (inventory->CurrentStatus()) {
        // The place is reserved at the tap, before the flight, so items in the air together do not
        // aim for the same one. Without a free place the tap does nothing.
        case Status::ShelfFront:
            if (auto [ok, position] = box->ReserveFromRight(*inventory); ok)
                PackToBoxAsync(inventory, position).Forget();
            break;
        case Status::Shelf:
            inventory->PlayCancel();
            break;
        default:
            break;
    }
}

Task<void> Creative::PackToBoxAsync(Ref<Inventory> inventory, Vector3 packPosition) {
    // The flight gets references of its own and tests the one to this object again on landing,
    // since the scene may have closed meanwhile.
    return Flight(Ref<Creative>(this), std::move(inventory), packPosition);
}

// The item lands in the box that was current when it set off, even if the belt has moved on since.
Task<void> Creative::Flight(Ref<Creative> self, Ref<Inventory> inventory, Vector3 t) {
    Ref<PackingBox> box = self->_conveyor->CurrentPackingBox();
    const Vector3 p = inventory->Transform().Position();
    // First straight to the box's depth, then to half a unit above the place, then down. From (0,
    // 1, 5) to (2, 3, 0) the points are (0, 1, 0), (2, 3.5, 0) and (2, 3, 0).
    std::vector<Vector3> path{p, {p.x, p.y, t.z}, {t.x, t.y + 0.5f, t.z}, t};
    co_await inventory->MovePath(std::move(path), 0.5f, 1.0f);
    bool ok = false;
    if (box) {
        ok = box->PackFromRight(*inventory);
        if (ok) box->PlayIn();
    }
    // Once raised, the flag outlasts later good items: a right item after a wrong one still leaves
    // a miss.
    if (self) self->_bMiss = self->_bMiss || !ok;
    // Done for a refused item as well, so it does not stay hanging at the box.
    inventory->NotifyPack();
    inventory->Object().SetActive(false);
}

}  // namespace Game
