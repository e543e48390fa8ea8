// Time of one save and one load of the player's progress record: JSON, 100 key-derivation rounds, AES and the
// atomic file replace (the save) or the read (the load).
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "_Game/GameLayer.h"
#include "_Game/Scripts/SaveData/PlayerData.h"
#include "_Game/Scripts/SaveData/SavaDataInitializer.h"
#include "_Game/Scripts/SaveData/SaveData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Game::SaveData::PlayerData;
using Game::SaveData::SaveData;

// A private data folder for the run, removed afterwards.
class BenchDataFolder {
public:
    BenchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfpack-bench-XXXXXX").string();
        _dir = ::mkdtemp(pattern.data());
        Engine::Application::SetDataDirectory(_dir);
        Engine::Runtime::Reset();
        Game::SaveData::SavaDataInitializer::Initialize();
        Engine::Log::SetSink([](const Engine::LogEntry&) {});  // one "Save success" line per save is noise here
    }
    ~BenchDataFolder() {
        Engine::Log::SetSink({});
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

private:
    std::filesystem::path _dir;
};

PlayerData Progress() {
    PlayerData data;
    data.Level = 137;
    data.RetryCountInLevel = 2;
    data.LastShopLoginLocalTicks = 638400000000000000;
    return data;
}

void BM_SavePlayerData(benchmark::State& state) {
    BenchDataFolder folder;
    const PlayerData data = Progress();
    for (auto _ : state) SaveData::Save("PlayerData", data);
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerData(benchmark::State& state) {
    BenchDataFolder folder;
    SaveData::Save("PlayerData", Progress());
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::Load("PlayerData", PlayerData{}));
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond);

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
