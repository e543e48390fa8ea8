// The level checker's cost: one level played to its end by the careful player through the board scene,
// headless, with real taps (the figures to watch are "x_cpu_time" and "x_real_time", the game time played per
// second of CPU time and of wall time; the aim is at least 500), and one level file's shelf laid out with every
// seed the game can give it.

#include <chrono>
#include <ctime>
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

// CPU time of the whole program (every thread), in seconds: the figure a loaded machine does not spoil.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One game of the level a run, from opening the board to the last box ("x_cpu_time" is the game time played per
// second of the program's CPU time).
void BM_PlayLevel(benchmark::State& state) {
    Fresh();
    Engine::LogCapture quiet;
    Engine::HeadlessDriver driver(FrameTime);
    const int level = static_cast<int>(state.range(0));
    long long frames = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        LevelCheck::BoardPlaySeam seam;
        if (!seam.Open(level, 0)) throw std::runtime_error("the board did not open the level");
        LevelCheck::CarefulPlayer player(seam, driver);
        const LevelCheck::PlayReport report = player.Play(60 * 60 * 10);
        seam.Close();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += CpuSeconds() - cpuStart;
        if (!report.bWon) state.SkipWithError(("level " + std::to_string(level) + " was lost").c_str());
        frames += report.Frames;
        quiet.Clear();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = static_cast<double>(frames) * FrameTime / seconds;
    state.counters["x_cpu_time"] = static_cast<double>(frames) * FrameTime / cpuSeconds;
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
