// CPU cost of the scene "Game" with the largest starter level: one frame while flights and slides run (the frame
// loop alone, and with the frame's draw list built as the window would), laying a level out on the board (its
// shelf, boxes and stock) from loaded caches, and a level asked for until its shelf stands laid out (frames and
// CPU). Budgets: a frame 0.2 ms; a level on the board within two frames and under 1 ms of CPU.

#include <filesystem>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/Log.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "_Game/GameLayer.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

using namespace Engine;
using Game::GameController;
using Game::Inventory;

namespace {

constexpr double FrameTime = 1.0 / 60.0;

template <class T>
void Await(const Task<T>& task) {
    for (int i = 0; i < 100 && !task.IsDone(); ++i) FrameLoop::RunFrame(FrameTime);
    if (!task.IsDone()) throw std::runtime_error("a load did not finish");
}

int LargestLevel() {
    int largest = 1;
    size_t most = 0;
    // The five levels a new player meets first.
    for (int level = 1;
         level <= 5 && AssetStore::Exists(fmt::format(fmt::runtime(Game::LevelLoader::LevelPath), level)); ++level) {
        auto load = Game::LevelLoader::LoadLevelData(level, {});
        Await(load);
        if (load.Result().InventoryIds.Ids.size() > most) {
            most = load.Result().InventoryIds.Ids.size();
            largest = level;
        }
    }
    return largest;
}

// The scene "Game" at a level, not yet started.
Ref<GameController> OpenGame(int level) {
    SceneManager::LoadNow(std::string(GameController::SceneName));
    Game::SaveData::PlayerDataSaver::Instance().Data().Level = level;
    return ComponentRegistry::FindFirst<GameController>();
}

// The scene "Game" at a level, its first box in and play on.
Ref<GameController> OpenBoard(int level) {
    auto board = OpenGame(level);
    for (int i = 0; i < 600 && !board->GetContext().IsPickEnabled; ++i) FrameLoop::RunFrame(FrameTime);
    if (!board->GetContext().IsPickEnabled) throw std::runtime_error("the first box never arrived");
    return board;
}

void StartEngine() {
    Runtime::Reset();
    Log::SetSink([](const LogEntry&) {});
    Application::SetDataDirectory(std::filesystem::temp_directory_path() / "shelfpack-bench-board");
}

// Keeps the board busy: every few frames the first still front item is tapped, so that one flight or another
// and the slides behind it are always under way. A board that has run out of taps is set up again, untimed.
void BoardFrames(benchmark::State& state, bool drawList) {
    StartEngine();
    const int level = LargestLevel();
    Ref<GameController> board = OpenBoard(level);
    int64_t frames = 0;
    RenderFrame frame;
    for (auto _ : state) {
        if (frames % 6 == 0) {
            Ref<Inventory> next;
            for (const auto& item : board->GetShelf()->Inventories())
                if (item && item->CurrentStatus() == Inventory::Status::ShelfFront && !item->IsMoving()) next = item;
            if (next) {
                board->OnClickInventory(next);
            } else if (!board->GetContext().IsPickEnabled) {
                state.PauseTiming();
                board = OpenBoard(level);
                state.ResumeTiming();
            }
        }
        FrameLoop::RunFrame(FrameTime);
        if (drawList) {
            frame.Passes.clear();
            FrameBuilder::Build(frame);
            benchmark::DoNotOptimize(frame.Passes.data());
        }
        ++frames;
    }
    Runtime::Reset();
}

void BM_BoardFrameWhileItemsFly(benchmark::State& state) { BoardFrames(state, false); }
void BM_BoardFrameWithDrawList(benchmark::State& state) { BoardFrames(state, true); }

// The board's part of a level load: the shelf rebuilt and laid out, the boxes put on the belt, the stock emptied.
void BM_LayOutLevel(benchmark::State& state) {
    StartEngine();
    const int level = LargestLevel();
    Ref<GameController> board = OpenBoard(level);
    auto shelf = board->GetShelf();
    auto conveyor = board->GetConveyor();
    auto stock = board->GetStock();
    // The scene's own loop would go on playing: only the board pieces stay.
    board->Object().Destroy();
    FrameLoop::RunFrame(FrameTime);

    auto load = Game::LevelLoader::LoadLevelData(level, {});
    Await(load);
    const Game::Data::Level data = load.Result();
    std::vector<Game::InventoryType> types;
    std::unordered_set<Game::InventoryType> seen;
    for (int32_t id : data.InventoryIds.Ids) {
        auto type = Game::InventoryMaster::GetInventoryType(id);
        if (seen.insert(type).second) types.push_back(type);
    }
    Game::InventoryLoader inventories;
    Game::InventoryThumbnailLoader thumbnails;
    Game::AlignmentLoader alignments;
    Await(inventories.Preload(types, {}));
    Await(thumbnails.Preload(types, {}));
    Await(alignments.Preload(data.Alignment, {}));

    int seed = data.Seed;
    for (auto _ : state) {
        shelf->Destroy();
        auto built =
            shelf->InstantiateInventories(inventories, alignments, data.InventoryIds, data.Alignment, seed++, false);
        built.Result();
        conveyor->Setup(data.Goals, thumbnails);
        stock->Setup();
        // What the level replaced goes at the end of the frame, as in the game; not part of the layout.
        state.PauseTiming();
        FrameLoop::RunFrame(FrameTime);
        state.ResumeTiming();
    }
    inventories.Dispose();
    thumbnails.Dispose();
    alignments.Dispose();
    Runtime::Reset();
}

// A level asked for (the flow's load state begins) until its shelf stands laid out and its boxes are on the belt:
// the frames it takes and the CPU of those frames. The scene is built untimed; the item master and the content
// the asset store keeps are warm, as for every level after the first.
void BM_LevelAskedToShelfLaidOut(benchmark::State& state) {
    StartEngine();
    const int level = LargestLevel();
    OpenBoard(level);  // warms the item master and the content
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ref<GameController> board = OpenGame(level);
        state.ResumeTiming();
        const int64_t first = Time::FrameCount();
        while (board->GetConveyor()->PackingBoxes().empty()) FrameLoop::RunFrame(FrameTime);
        frames += static_cast<double>(Time::FrameCount() - first);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_BoardFrameWhileItemsFly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameWithDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelAskedToShelfLaidOut)->Unit(benchmark::kMicrosecond);
// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Game::GameLayer::Install();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
