// Time to lay out the largest starter level: building its shelf from the loaded caches (making every item,
// instantiating the alignment and the seeded layout), the seeded layout alone, and the first physics step of the
// built shelf (every item probes).

#include <cstdio>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Application.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Runtime.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "_Game/GameLayer.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Shelf/ShelfLayouter.h"

using namespace Engine;

namespace {

constexpr int LargestLevel = 5;  // 24 items over three slots

// The level flow's loads, run frame by frame until done.
struct Board {
    Engine::HeadlessDriver driver;
    Game::InventoryLoader inventories;
    Game::AlignmentLoader alignments;
    Game::Data::Level level;
    Ref<Game::Shelf::Shelf> shelf;

    template <class T>
    void Await(const Task<T>& task) {
        driver.RunUntil([&] { return task.IsDone(); }, 100);
        if (!task.IsDone()) throw std::runtime_error("a load did not finish");
    }

    Board() {
        Runtime::Reset();
        Application::SetDataDirectory(std::filesystem::temp_directory_path() / "shelfpack-bench-layout");
        Await(Game::InventoryMaster::Load({}));
        auto load = Game::LevelLoader::LoadLevelData(LargestLevel, {});
        Await(load);
        level = load.Result();
        std::vector<Game::InventoryType> types;
        for (int32_t id : level.InventoryIds.Ids) types.push_back(Game::InventoryMaster::GetInventoryType(id));
        auto items = inventories.Preload(types, {});
        Await(items);
        items.Result();
        auto alignment = alignments.Preload(level.Alignment, {});
        Await(alignment);
        alignment.Result();
        shelf = SceneObject::Create("Shelf")->AddComponent<Game::Shelf::Shelf>();
    }
    ~Board() {
        inventories.Dispose();
        alignments.Dispose();
        Runtime::Reset();
    }

    void Build(int32_t seed) {
        shelf->Destroy();
        driver.Step();  // the old shelf goes at the end of the frame, as between two levels
        shelf->InstantiateInventories(inventories, alignments, level.InventoryIds, level.Alignment, seed, false)
            .Result();
    }
};

void BuildLargestShelf(benchmark::State& state) {
    Board board;
    int32_t seed = board.level.Seed;
    for (auto _ : state) board.Build(seed++);
    state.counters["items"] = static_cast<double>(board.shelf->Inventories().size());
}
BENCHMARK(BuildLargestShelf)->Unit(benchmark::kMicrosecond);

void SeededLayoutOnly(benchmark::State& state) {
    Board board;
    board.Build(board.level.Seed);
    const auto& items = board.shelf->Inventories();
    int32_t seed = board.level.Seed;
    for (auto _ : state) {
        Game::Shelf::ShelfLayouter layouter(*board.shelf->CurrentAlignment(), seed++);
        layouter.Layout(items);
        benchmark::DoNotOptimize(layouter.RandomIndex());
    }
}
BENCHMARK(SeededLayoutOnly)->Unit(benchmark::kMicrosecond);

void FirstProbesOfTheShelf(benchmark::State& state) {
    Board board;
    board.Build(board.level.Seed);
    for (auto _ : state) {
        PhysicsWorld::Step(Time::FixedStep);
        board.shelf->MyFixedUpdate(Time::FixedStep);
    }
}
BENCHMARK(FirstProbesOfTheShelf)->Unit(benchmark::kMicrosecond);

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
