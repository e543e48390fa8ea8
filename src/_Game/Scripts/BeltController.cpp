#include "_Game/Scripts/BeltController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Fields.h"
#include "Engine/Time.h"

namespace Game {

namespace {

// Equal within the rounding of the larger value: what "the belt did not move this frame" means.
bool NearlyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}
}  // namespace

void BeltController::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_belt1", _belt1);
    v.Field("_belt2", _belt2);
}

void BeltController::MoveNext(float distance) {
    _nextX = Transform().Position().x + distance;
    _state = State::Move;
}

void BeltController::OnFrameUpdate() {
    if (_state != State::Move) return;
    Engine::Vector3 p = Transform().Position();
    const float x0 = p.x;
    const float x1 = std::min(x0 + Engine::Time::DeltaTime() * Speed, _nextX);
    p.x = x1;
    Transform().SetPosition(p);
    Wrap(_belt1);
    Wrap(_belt2);
    // A frame without time (the game paused) leaves the belt where it is: it stops only once it has arrived, in
    // the first frame after the one that reached the target, so that the box comes to rest at the packing point.
    if (NearlyEqual(x1, x0) && NearlyEqual(x1, _nextX)) _state = State::Idle;
}

void BeltController::Wrap(const Engine::Ref<Engine::SceneObject>& belt) {
    if (!belt) return;
    Engine::Vector3 p = belt->Position();
    if (p.x >= BeltSize) {
        p.x -= BeltSize * 2;
        belt->SetPosition(p);
    }
}

}  // namespace Game
