// Frame cost of many live tasks: each waits one frame and is resumed every frame (aim: 0.1 ms a frame for 10,000
// of them), and the same number parked on long delays, which should cost nothing until they come due.

#include <benchmark/benchmark.h>

#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"
#include "Engine/Runtime.h"

namespace {

Engine::Task<void> EveryFrame(Engine::CancellationToken ct) {
    for (;;) co_await Engine::Wait::NextFrame(ct);
}

Engine::Task<void> LongDelay(Engine::CancellationToken ct) { co_await Engine::Wait::Delay(1e9, ct); }

template <Engine::Task<void> (*Body)(Engine::CancellationToken)>
void RunTasks(benchmark::State& state) {
    Engine::Runtime::Reset();
    Engine::HeadlessDriver driver(1.0 / 60.0);
    Engine::CancellationSource stop;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Body(stop.Token()).Forget();
    driver.Step(1);
    for (auto _ : state) driver.Step(1);
    state.SetItemsProcessed(state.iterations() * count);
    stop.Cancel();
    Engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(RunTasks<EveryFrame>)->Name("TasksResumedEveryFrame")->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunTasks<LongDelay>)->Name("TasksParkedOnLongDelays")->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Engine::Runtime::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
