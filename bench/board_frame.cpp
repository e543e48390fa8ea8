// CPU cost of the scene "Game": one frame while flights and slides run (the frame loop alone, and with the frame's
// draw list built as the window would) at the largest shipped level and on larger shelves of 96 and 384 items
// built in the level format from it; laying a level out on the board (its shelf, boxes and stock) from loaded
// caches; and a level asked for until its shelf stands laid out (frames and CPU).
// Aims: a frame at the largest level 0.05 ms without its draw list and 0.15 ms with it, the cost per item flat
// from 24 to 384 items; a level on the board within two frames and under 1 ms of CPU.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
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

// The shipped level with the most items.
int LargestLevel() {
    int largest = 1;
    size_t most = 0;
    for (int level = 1; AssetStore::Exists(fmt::format(fmt::runtime(Game::LevelLoader::LevelPath), level)); ++level) {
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

const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "shelfpack-bench-board";
    return folder;
}

const std::filesystem::path& ShippedAssets() {
    static const std::filesystem::path assets = Application::AssetsDirectory();
    return assets;
}

void StartEngine() {
    Runtime::Reset();
    Log::SetSink([](const LogEntry&) {});
    Application::SetAssetsDirectory(ShippedAssets());
    Application::SetDataDirectory(BenchFolder() / "data");
}

// A copy of the shipped content whose level `level` is the largest shipped level grown to `items` items (a
// multiple of three): its kinds repeated in a shuffled shelf order, boxes of three taking them all, or as many as
// a level may hold. The shelf grows deeper rows behind the five the camera shows. Returns the level to play.
int GrowLargestLevel(int items) {
    StartEngine();
    const int largest = LargestLevel();
    auto load = Game::LevelLoader::LoadLevelData(largest, {});
    Await(load);
    const Game::Data::Level data = load.Result();
    std::vector<int32_t> ids;
    for (int i = 0; i < items; ++i)
        ids.push_back(data.InventoryIds.Ids[static_cast<size_t>(i) % data.InventoryIds.Ids.size()]);
    std::mt19937 shuffle(static_cast<uint32_t>(items));
    std::shuffle(ids.begin(), ids.end(), shuffle);
    std::vector<int32_t> wanted = ids;
    std::shuffle(wanted.begin(), wanted.end(), shuffle);

    std::ostringstream json;
    json << "{\"Seed\": " << data.Seed << ", \"Alignment\": \"" << data.Alignment << "\", \"InventoryIds\": [";
    for (size_t i = 0; i < ids.size(); ++i) json << (i ? ", " : "") << ids[i];
    json << "], \"Goals\": [";
    constexpr size_t MostBoxes = 100;
    for (size_t i = 0; i < std::min(wanted.size(), 3 * MostBoxes); i += 3)
        json << (i ? ", " : "") << "{\"Ids\": [" << wanted[i] << ", " << wanted[i + 1] << ", " << wanted[i + 2] << "]}";
    json << "]}";

    const auto content = BenchFolder() / ("content-" + std::to_string(items));
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content);
    std::filesystem::copy(ShippedAssets(), content, std::filesystem::copy_options::recursive);
    const auto file = content / fmt::format(fmt::runtime(Game::LevelLoader::LevelPath), largest).substr(7);
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << json.str();
    Runtime::Reset();
    Application::SetAssetsDirectory(content);
    return largest;
}

// A front item that stands still, one the current box still wants if there is one.
Ref<Inventory> NextTap(const GameController& board) {
    std::map<std::string, int> wanted;
    if (auto box = board.GetConveyor()->CurrentPackingBox())
        for (const auto& goal : box->PackingInventories())
            wanted[goal.InventoryType.Name()] += goal.Num - goal.ReservedNum;
    Ref<Inventory> any;
    for (const auto& item : board.GetShelf()->Inventories()) {
        if (!item || item->CurrentStatus() != Inventory::Status::ShelfFront || item->IsMoving()) continue;
        if (wanted[item->InventoryType().Name()] > 0) return item;
        any = item;
    }
    return any;
}

// Keeps the board busy: every few frames the first still front item is tapped, so that one flight or another
// and the slides behind it are always under way. A board that has run out of taps is set up again, untimed.
// The shelf holds the largest shipped level, or that level grown to `state.range(0)` items when it is not 0.
void BoardFrames(benchmark::State& state, bool drawList) {
    const int items = static_cast<int>(state.range(0));
    int level = 0;
    if (items > 0) {
        level = GrowLargestLevel(items);
    } else {
        StartEngine();
        level = LargestLevel();
    }
    Ref<GameController> board = OpenBoard(level);
    state.counters["items"] = static_cast<double>(board->GetShelf()->Inventories().size());
    int64_t frames = 0;
    RenderFrame frame;
    for (auto _ : state) {
        if (frames % 6 == 0) {
            if (Ref<Inventory> next = NextTap(*board)) {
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
    // Seconds of a frame per item on the shelf.
    state.counters["s_per_item"] =
        benchmark::Counter(static_cast<double>(board->GetShelf()->Inventories().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Runtime::Reset();
    Application::SetAssetsDirectory(ShippedAssets());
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

// 0: the largest shipped level as it ships.
BENCHMARK(BM_BoardFrameWhileItemsFly)->Arg(0)->Arg(96)->Arg(384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameWithDrawList)->Arg(0)->Arg(96)->Arg(384)->Unit(benchmark::kMicrosecond);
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
