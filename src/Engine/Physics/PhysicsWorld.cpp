#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/Physics/BoundsGrid.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

// One collider as the last step saw it.
struct StepBox {
    Ref<Collider> Owner;
    OrientedBox Box;
    Vector3 BoundsMin, BoundsMax;  // axis-aligned bounds of Box, for a quick rejection
    uint32_t LayerBit = 0;
};

struct WorldState {
    std::vector<StepBox> Boxes;  // in the colliders' own order; capacity kept between steps
    // The bounds of Boxes sorted into cells, built with them at each step: a query walks only the boxes near it,
    // in ascending place, so it finds them in the same order as a walk over every box.
    BoundsGrid Grid;
    std::vector<BoundsGrid::Bounds> Bounds;  // the grid's input, kept for its capacity
    bool SteppedByScript = true;
};

WorldState& W() {
    static WorldState s;
    return s;
}

// A box from the last step still counts only while its collider is alive, enabled and on an active object.
bool StillThere(const StepBox& b) {
    const Collider* c = b.Owner.Get();
    return c && c->IsActiveAndEnabled();
}

// Strict, like the exact test: boxes that only touch are apart.
bool BoundsApart(const StepBox& b, Vector3 lo, Vector3 hi) {
    for (int i = 0; i < 3; ++i)
        if (!(b.BoundsMin[i] < hi[i] && lo[i] < b.BoundsMax[i])) return true;
    return false;
}

// Calls hit(box, distance, normal) for every box the ray enters, in the step's order.
template <class OnHit>
void TraceRay(const Ray& ray, float maxDistance, uint32_t layerMask, OnHit&& hit) {
    float length = glm::length(ray.Direction);
    if (!(length > 0) || !(maxDistance >= 0) || !std::isfinite(length)) return;
    const Ray unit{ray.Origin, ray.Direction / length};
    auto& w = W();
    for (uint32_t place : w.Grid.AlongRay(unit.Origin, unit.Direction, maxDistance)) {
        const StepBox& b = w.Boxes[place];
        if (!(b.LayerBit & layerMask)) continue;
        float distance;
        Vector3 normal;
        if (!b.Box.Enter(unit, maxDistance, distance, normal)) continue;
        if (!StillThere(b)) continue;
        hit(b, unit, distance, normal);
    }
}

RayHit MakeHit(const StepBox& b, const Ray& unit, float distance, Vector3 normal) {
    return RayHit{b.Owner, distance, unit.PointAt(distance), normal};
}

}  // namespace

void PhysicsWorld::Step(float /*seconds*/) {
    auto& boxes = W().Boxes;
    boxes.clear();
    // The live colliders alone, in the order of every component.
    for (SceneComponent* component : ComponentRegistry::FindAllRaw<Collider>()) {
        auto* collider = static_cast<Collider*>(component);
        StepBox b;
        b.Owner = Ref<Collider>(collider);
        b.Box = collider->WorldBox();
        Vector3 reach = b.Box.AlignedHalfExtents();
        b.BoundsMin = b.Box.Centre - reach;
        b.BoundsMax = b.Box.Centre + reach;
        int layer = collider->Object().Layer();
        b.LayerBit = layer >= 0 && layer < Layers::Count ? (1u << static_cast<unsigned>(layer)) : 0u;
        boxes.push_back(std::move(b));
    }
    auto& bounds = W().Bounds;
    bounds.clear();
    for (const StepBox& b : boxes) bounds.push_back({b.BoundsMin, b.BoundsMax});
    W().Grid.Build(bounds);
}

bool PhysicsWorld::IsSteppedByScript() { return W().SteppedByScript; }

void PhysicsWorld::SetSteppedByScript(bool byScript) {
    W().SteppedByScript = byScript;
    if (byScript)
        FrameLoop::SetPhysicsStepHook(nullptr);
    else
        FrameLoop::SetPhysicsStepHook([] { PhysicsWorld::Step(Time::FixedStep); });
}

int PhysicsWorld::CollidersInBox(Vector3 centre, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                 uint32_t layerMask) {
    const Vector3 half = glm::abs(halfExtents);
    const Vector3 lo = centre - half, hi = centre + half;
    size_t count = 0;
    auto& w = W();
    for (uint32_t place : w.Grid.Near(lo, hi)) {
        if (count == results.size()) break;
        const StepBox& b = w.Boxes[place];
        if (!(b.LayerBit & layerMask) || BoundsApart(b, lo, hi)) continue;
        if (!b.Box.OverlapsAligned(centre, half) || !StillThere(b)) continue;
        results[count++] = b.Owner;
    }
    return static_cast<int>(count);
}

int PhysicsWorld::HitsAlongRay(const Ray& ray, float maxDistance, std::span<RayHit> results, uint32_t layerMask) {
    if (results.empty()) return 0;
    size_t count = 0;
    TraceRay(ray, maxDistance, layerMask, [&](const StepBox& b, const Ray& unit, float distance, Vector3 normal) {
        // Keep the nearest ones, sorted; a hit goes behind those at the same distance.
        if (count == results.size() && !(distance < results[count - 1].Distance)) return;
        size_t at = count < results.size() ? count : count - 1;
        while (at > 0 && distance < results[at - 1].Distance) {
            results[at] = std::move(results[at - 1]);
            --at;
        }
        results[at] = MakeHit(b, unit, distance, normal);
        if (count < results.size()) ++count;
    });
    return static_cast<int>(count);
}

std::vector<RayHit> PhysicsWorld::EveryHitAlongRay(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RayHit> hits;
    TraceRay(ray, maxDistance, layerMask, [&](const StepBox& b, const Ray& unit, float distance, Vector3 normal) {
        hits.push_back(MakeHit(b, unit, distance, normal));
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.Distance < b.Distance; });
    return hits;
}

void PhysicsWorld::Reset() {
    auto& w = W();
    w.Boxes.clear();
    w.Boxes.shrink_to_fit();
    w.Bounds.clear();
    w.Bounds.shrink_to_fit();
    w.Grid.Clear();
    SetSteppedByScript(true);
}

}  // namespace Engine
