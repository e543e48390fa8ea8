/*
 * Builds one packing box per goal list as a child of the belt, then steps the belt so that the
 * boxes come to the packing point in turn. Setup fills _packingBoxes in goal order, and the move
 * methods push the belt and shift _currentPackingBoxIndex, which CurrentPackingBox looks up. Setup
 * has to come before MoveStart: the index goes back to 0 only there, not in Setup.
 */
#include "_Game/Scripts/Conveyor.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

namespace Game {

namespace {

// Polls once a frame, in the frame update after the belt has taken its step.
Engine::Task<void> WaitWhileMoving(Engine::Ref<BeltController> belt, Engine::CancellationToken token) {
    while (belt && belt->IsMoving()) co_await Engine::Wait::NextFrame(token);
}
}  // namespace

void Conveyor::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_center", _center);
    v.Field("_beltController", _beltController);
    v.Field("_packingBox3Template", _packingBox3Template);
}

void Conveyor::Setup(const Data::Goals& goals, const InventoryThumbnailLoader& inventoryThumbnailLoader) {
    for (const Engine::Ref<PackingBox>& box : _packingBoxes)
        if (box) box->Object().Destroy();
    _packingBoxes.clear();

    // The old boxes are already gone when these checks run, so a failed set-up leaves an empty
    // list, on which CurrentPackingBox and IsCompleted throw.
    if (!_packingBox3Template || _packingBox3Template->RootCount() == 0) {
        throw std::runtime_error("The conveyor has no packing box template");
    }
    if (!_beltController) throw std::runtime_error("The conveyor has no belt");
    const Engine::Vector3 center = _center ? _center->Position() : Transform().Position();

    // Boxes start at -1.5, -2.4, -3.3 and so on. MoveStart's 1.5 brings the first to 0, and one
    // MoveNext of 0.9 then brings the second there.
    float x = -StartOffset;
    for (const std::vector<int32_t>& goalList : goals.Ids) {
        Engine::Ref<Engine::SceneObject> object = _packingBox3Template->Instantiate(&_beltController->Object());
        Engine::Ref<PackingBox> box = object->GetComponent<PackingBox>();
        if (!box) {
            object->Destroy();
            throw std::runtime_error(
                fmt::format("{0} has no packing box on its top object", _packingBox3Template->Key()));
        }
        try {
            box->Setup(goalList, inventoryThumbnailLoader);
        } catch (...) {
            // A box that could not take its goals would otherwise ride along unlisted, in nobody's care.
            object->Destroy();
            throw;
        }
        _packingBoxes.push_back(box);
        object->SetPosition({x, center.y, center.z});
        x -= Distance;
    }
}

Engine::Task<void> Conveyor::MoveStart() { return MoveAsync(StartOffset, 0, true); }
Engine::Task<void> Conveyor::MoveNext() { return MoveAsync(Distance, 1, false); }
// Two spacings take the last box from 0 to 1.8. The index stays, so CurrentPackingBox still
// returns that box.
Engine::Task<void> Conveyor::MoveFinish() { return MoveAsync(Distance * 2, 0, false); }

// Not a coroutine itself: the belt is started and the index changed during the call, and only the
// waiting is left to the task. CurrentPackingBox therefore names the incoming box while it is
// still rolling.
Engine::Task<void> Conveyor::MoveAsync(float distance, int indexStep, bool resetIndex) {
    const Engine::CancellationToken token = Object().DestroyToken();
    _beltController->MoveNext(distance);
    if (resetIndex) _currentPackingBoxIndex = 0;
    _currentPackingBoxIndex += indexStep;
    return WaitWhileMoving(_beltController, token);
}

Engine::Ref<PackingBox> Conveyor::CurrentPackingBox() const {
    return _packingBoxes.at(static_cast<size_t>(_currentPackingBoxIndex));
}

bool Conveyor::IsCompleted() const {
    if (_packingBoxes.empty()) throw std::out_of_range("The conveyor has no packing boxes");
    const Engine::Ref<PackingBox>& last = _packingBoxes.back();
    return last && last->IsCompleted();
}

int32_t Conveyor::PackedCount() const {
    int32_t count = 0;
    for (const Engine::Ref<PackingBox>& box : _packingBoxes)
        if (box && box->IsCompleted()) ++count;
    return count;
}

}  // namespace Game
