// Costs of the helpers every frame leans on: a cached scene-singleton read among many components, the seeded
// shuffle of a shelf-sized list, and a headless frame with the haptic loop idling.
#include <benchmark/benchmark.h>

#include <numeric>
#include <string_view>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"
#include "_Game/GameLayer.h"
#include "_Game/Scripts/SceneSingleton.h"
#include "_Game/Scripts/Utils.h"

namespace {

class BenchHeader : public Game::SceneSingleton<BenchHeader> {
public:
    static constexpr std::string_view FullTypeName = "Game.BenchHeader";
};

class Filler : public Engine::SceneComponent {};

void BM_SceneSingletonCachedRead(benchmark::State& state) {
    Engine::Runtime::Reset();
    for (int i = 0; i < 1000; ++i) Engine::SceneObject::Create("Filler")->AddComponent<Filler>();
    Engine::SceneObject::Create("Header")->AddComponent<BenchHeader>();
    for (auto _ : state) benchmark::DoNotOptimize(BenchHeader::Instance().Get());
    Engine::Runtime::Reset();
}
BENCHMARK(BM_SceneSingletonCachedRead);

void BM_ShuffleShelf(benchmark::State& state) {
    std::vector<int> slots(static_cast<size_t>(state.range(0)));
    int seed = 0;
    for (auto _ : state) {
        std::iota(slots.begin(), slots.end(), 0);
        Game::Utils::Shuffle(slots, seed++);
        benchmark::DoNotOptimize(slots.data());
    }
}
BENCHMARK(BM_ShuffleShelf)->Arg(60)->Arg(240);

void BM_FrameWithIdleHapticLoop(benchmark::State& state) {
    Engine::Runtime::Reset();
    if (state.range(0)) QuillfenTeamKo7::VibrationManager::SetHapticsActive(true);
    Engine::HeadlessDriver driver(1.0 / 60.0);
    for (auto _ : state) driver.Step(1);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithIdleHapticLoop)->Arg(0)->Arg(1);

}  // namespace

// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Game::GameLayer::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
