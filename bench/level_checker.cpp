// The level checker's cost: one level played to its end by the careful player through the board scene,
// headless, with real taps (the figure to watch is "x_real_time", the game time played per second of wall
// time; the aim is at least 500), and one level file's shelf laid out with every seed the game can give it.

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "_Game/Debug/Level/BoardPlaySeam.h"
#include "_Game/Debug/Level/CarefulPlayer.h"
#include "_Game/Debug/Level/LevelChecker.h"
#include "_Game/GameLayer.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;

void Fresh() {
    Engine::Application::SetDataDirectory(std::filesystem::temp_directory_path() / "shelfpack-bench-levels");
    Engine::Runtime::Reset();
}

// One game of the level a run, from opening the board to the last box.
void BM_PlayLevel(benchmark::State& state) {
    Fresh();
    Engine::LogCapture quiet;
    Engine::HeadlessDriver driver(FrameTime);
    const int level = static_cast<int>(state.range(0));
    long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LevelCheck::BoardPlaySeam seam;
        if (!seam.Open(level, 0)) throw std::runtime_error("the board did not open the level");
        LevelCheck::CarefulPlayer player(seam, driver);
        const LevelCheck::PlayReport report = player.Play(60 * 60 * 10);
        seam.Close();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!report.bWon) state.SkipWithError(("level " + std::to_string(level) + " was lost").c_str());
        frames += report.Frames;
        quiet.Clear();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = static_cast<double>(frames) * FrameTime / seconds;
    Engine::Runtime::Reset();
}

// The shelf of one file laid out with its 21 retries (and, for the tail, the levels after the last).
void BM_LayOutEverySeed(benchmark::State& state) {
    Fresh();
    Engine::LogCapture quiet;
    Engine::HeadlessDriver driver(FrameTime);
    LevelCheck::LevelChecker checker(driver);
    std::string problem;
    if (!checker.LoadMaster(problem)) throw std::runtime_error(problem);
    for (auto _ : state) {
        const LevelCheck::FileReport report = checker.CheckFile(static_cast<int>(state.range(0)));
        if (!report.Problems.empty()) state.SkipWithError(report.Problems.front().c_str());
        benchmark::DoNotOptimize(report.Rows);
        quiet.Clear();
    }
    Engine::Runtime::Reset();
}

}  // namespace

// A small level, a middling one and a large one of the tail.
BENCHMARK(BM_PlayLevel)->Arg(5)->Arg(22)->Arg(39)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutEverySeed)->Arg(5)->Arg(39)->Unit(benchmark::kMillisecond);
// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Game::GameLayer::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
