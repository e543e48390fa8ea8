// Cost of the board's physics: stepping about 200 item colliders, one item's probe, a full shelf of probes (what
// one physics step of a level costs), the same on shelves of 24, 96 and 384 items (the cost per item should stay
// flat as the shelf grows) and the ray of a tap.

#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Runtime.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"

using namespace Engine;

namespace {

constexpr int Lanes = 10, Rows = 20;  // 200 items
constexpr float Width = 0.3f, RowSpacing = 0.4f;

// A shelf of half-turned items, each with its collider on a child part, stepped once.
std::vector<Ref<SceneObject>> BuildShelf(int lanes = Lanes, int rows = Rows) {
    Runtime::Reset();
    std::vector<Ref<SceneObject>> items;
    const int layer = Layers::NameToLayer("Inventory");
    for (int lane = 0; lane < lanes; ++lane)
        for (int row = 0; row < rows; ++row) {
            auto root = SceneObject::Create("item");
            root->SetPosition({float(lane) * Width, 0, float(row) * RowSpacing});
            root->SetEulerAngles({0, 180, 0});
            auto part = SceneObject::Create("Model", root.Get());
            part->SetLayer(layer);
            part->SetLocalPosition({0, 0.1f, 0});
            part->AddComponent<Collider>()->SetSize({Width - 0.02f, 0.2f, 0.3f});
            items.push_back(root);
        }
    PhysicsWorld::Step(Time::FixedStep);
    return items;
}

int Probe(const SceneObject& item, std::array<Ref<Collider>, 10>& buffer, uint32_t mask) {
    Vector3 centre = item.Position() + 0.2f * item.Forward() + 0.1f * item.Up();
    return PhysicsWorld::CollidersInBox(centre, {Width / 2, 0.05f, 0.2f}, buffer, mask);
}

void StepWorld(benchmark::State& state) {
    auto items = BuildShelf();
    for (auto _ : state) PhysicsWorld::Step(Time::FixedStep);
    Runtime::Reset();
}
BENCHMARK(StepWorld);

void OneProbe(benchmark::State& state) {
    auto items = BuildShelf();
    std::array<Ref<Collider>, 10> buffer;
    const uint32_t mask = Layers::Mask("Inventory");
    const SceneObject& item = *items[Lanes / 2 * Rows + Rows / 2];
    for (auto _ : state) benchmark::DoNotOptimize(Probe(item, buffer, mask));
    Runtime::Reset();
}
BENCHMARK(OneProbe);

// One physics step of a level: step the world, then every item probes.
void StepAndProbeEveryItem(benchmark::State& state) {
    auto items = BuildShelf();
    std::array<Ref<Collider>, 10> buffer;
    const uint32_t mask = Layers::Mask("Inventory");
    for (auto _ : state) {
        PhysicsWorld::Step(Time::FixedStep);
        for (const auto& item : items) benchmark::DoNotOptimize(Probe(*item, buffer, mask));
    }
    Runtime::Reset();
}
BENCHMARK(StepAndProbeEveryItem);

// The same physics step on a shelf of N items, eight lanes wide and N / 8 rows deep: N colliders, N probes. With
// a second argument of 1, every eighth item slides a little each step, as rows do while the board plays.
void StepAndProbeShelfOf(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const bool sliding = state.range(1) != 0;
    auto shelf = BuildShelf(8, items / 8);
    std::array<Ref<Collider>, 10> buffer;
    const uint32_t mask = Layers::Mask("Inventory");
    int64_t step = 0;
    for (auto _ : state) {
        if (sliding)
            for (size_t i = 0; i < shelf.size(); i += 8) {
                Vector3 p = shelf[i]->Position();
                p.z += (step % 20 < 10 ? 1.0f : -1.0f) * 0.02f;
                shelf[i]->SetPosition(p);
            }
        ++step;
        PhysicsWorld::Step(Time::FixedStep);
        for (const auto& item : shelf) benchmark::DoNotOptimize(Probe(*item, buffer, mask));
    }
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}
BENCHMARK(StepAndProbeShelfOf)
    ->ArgsProduct({{24, 96, 384}, {0, 1}})
    ->ArgNames({"items", "sliding"})
    ->Unit(benchmark::kMicrosecond);

// A tap: the ray from above the front of the shelf down the middle lane, through several rows.
void TapRay(benchmark::State& state) {
    auto items = BuildShelf();
    std::array<RayHit, 5> hits;
    const uint32_t mask = Layers::Mask("Inventory");
    const Ray ray{{Lanes / 2 * Width, 3, -3}, glm::normalize(Vector3{0, -0.5f, 1})};
    for (auto _ : state) benchmark::DoNotOptimize(PhysicsWorld::HitsAlongRay(ray, 200, hits, mask));
    Runtime::Reset();
}
BENCHMARK(TapRay);

void TapRayEveryHit(benchmark::State& state) {
    auto items = BuildShelf();
    const uint32_t mask = Layers::Mask("Inventory");
    const Ray ray{{Lanes / 2 * Width, 0.1f, -3}, {0, 0, 1}};  // along a whole lane: 20 hits
    for (auto _ : state) benchmark::DoNotOptimize(PhysicsWorld::EveryHitAlongRay(ray, 200, mask));
    Runtime::Reset();
}
BENCHMARK(TapRayEveryHit);

}  // namespace

// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Engine::Runtime::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
