// Cost of reading a level at the start of each level: the level file fetched through the asset store (including
// the frame that delivers it) and parsed into the level record, and the parse alone for a large level.
// Budget: a shipped level loads in well under 1 ms; the loading curtain stays up for 0.5 s anyway.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "Engine/Runtime.h"
#include "_Game/GameLayer.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"

namespace {

// Steps frames until the task is done; a load takes one frame.
template <class T>
void Finish(Engine::HeadlessDriver& driver, const Engine::Task<T>& task) {
    if (!driver.RunUntil([&] { return task.IsDone(); }, 10)) throw std::runtime_error("the load never finished");
}

void BM_LoadShippedLevel(benchmark::State& state) {
    Engine::Runtime::Reset();
    Engine::HeadlessDriver driver;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto task = Game::LevelLoader::LoadLevelData(level, {});
        Finish(driver, task);
        benchmark::DoNotOptimize(task.Result().InventoryIds.Ids.data());
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_LoadShippedLevel)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The first level of a session also reads the item master; later ones find it loaded.
void BM_FirstLevelWithItemMaster(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    for (auto _ : state) {
        Engine::Runtime::Reset();
        auto master = Game::InventoryMaster::Load({});
        Finish(driver, master);
        master.Result();
        auto task = Game::LevelLoader::LoadLevelData(1, {});
        Finish(driver, task);
        benchmark::DoNotOptimize(Game::InventoryMaster::GetInventoryType(task.Result().InventoryIds.Ids.front()));
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FirstLevelWithItemMaster)->Unit(benchmark::kMicrosecond);

// A level of `range` shelf items in boxes of three.
std::string LargeLevel(int items) {
    std::string ids;
    std::string goals;
    for (int i = 0; i < items; ++i) {
        ids += fmt::format("{}{}", i ? "," : "", i % 8 + 1);
        if (i % 3 == 0) goals += fmt::format("{}{{\"Ids\":[", i ? "]}," : "");
        goals += fmt::format("{}{}", i % 3 ? "," : "", i % 8 + 1);
    }
    return fmt::format(R"({{"Seed":12345,"Alignment":"Basic4","InventoryIds":[{}],"Goals":[{}]}}]}})", ids, goals);
}

void BM_ParseLevel(benchmark::State& state) {
    const std::string text = LargeLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Game::Data::Level level = Game::LevelLoader::ParseLevelData(text, "bench");
        benchmark::DoNotOptimize(level.Goals.Ids.data());
    }
}
BENCHMARK(BM_ParseLevel)->Arg(18)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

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
