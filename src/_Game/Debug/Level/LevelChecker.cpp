/*
 * Checks a level file in stages, from cheap to costly, and gathers what it finds as readable
 * lines. CheckFile parses the file, compares its items, boxes and asset names with the content,
 * and builds the shelf for real once that comparison finds nothing. The item master must be loaded
 * through LoadMaster beforehand, because both later stages look kinds up in it. The layout stage
 * shares the loaders and the driver between files, so it clears them before use and removes its
 * shelf afterwards.
 */
#include "_Game/Debug/Level/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>

#include <fmt/format.h>

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Data/LevelInfo.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/Shelf/Shelf.h"

namespace LevelCheck {

using Game::InventoryType;
using Global = Game::Global;

// Lists the seeds a file can be played with. A file seed of 100 with MaxRetry at 2 gives 100, 101
// and 102, followed by the number of each level past Max that replays this file, since such a
// level is seeded by its own number.
std::vector<int32_t> LayoutSeeds::For(int file, int32_t fileSeed) {
    std::vector<int32_t> seeds;
    for (int retry = 0; retry <= MaxRetry; ++retry) seeds.push_back(fileSeed + retry);
    for (int level = Global::Level::Max + 1; level <= LastTailLevel; ++level)
        if (Game::LevelInfo::LevelFile(level) == file) seeds.push_back(level);
    return seeds;
}

bool LevelChecker::LoadMaster(std::string& problem) {
    try {
        auto load = Game::InventoryMaster::Load({});
        if (!Finish(load)) {
            problem = "the item master did not load";
            return false;
        }
        // The result itself is not needed; asking for it brings a failure inside the task out as
        // an exception, which becomes the problem text.
        load.Result();
        return true;
    } catch (const std::exception& e) {
        problem = e.what();
        return false;
    }
}

// Goes on after a problem, so one run can report several. Kinds are compared by name, so two ids
// with the same name count as one kind.
std::vector<std::string> LevelChecker::ContentProblems(const Game::Data::Level& level) {
    std::vector<std::string> problems;
    // An empty entry marks an id already found to be unknown, so it is reported once however often
    // the level uses it.
    std::map<int32_t, std::optional<InventoryType>> known;
    auto kindOf = [&](int32_t id) -> std::optional<InventoryType> {
        auto it = known.find(id);
        if (it != known.end()) return it->second;
        std::optional<InventoryType> type;
        try {
            type = Game::InventoryMaster::GetInventoryType(id);
        } catch (const std::exception&) {
            problems.push_back(fmt::format("item id {0} is not in the item master", id));
        }
        if (type) {
            for (auto pattern : {Global::Inventory::AddressablePath, Global::Inventory::ThumbnailAddressablePath}) {
                std::string key;
                try {
                    key = Engine::AssetKeys::Format(pattern, type->Name());
                } catch (const std::exception& e) {
                    problems.push_back(
                        fmt::format("the kind \"{0}\" cannot name an asset: {1}", type->Name(), e.what()));
                    // A name that fails in the first pattern is not tried in the second, which
                    // would report the same fault twice.
                    break;
                }
                if (!Engine::AssetStore::Exists(key)) problems.push_back(fmt::format("{0} is missing", key));
            }
        }
        known.emplace(id, type);
        return type;
    };

    std::map<std::string, int> onShelf, wanted;
    for (int32_t id : level.InventoryIds.Ids)
        if (auto type = kindOf(id)) ++onShelf[type->Name()];
    if (level.InventoryIds.Ids.empty()) problems.push_back("the shelf holds no item");
    if (level.Goals.Ids.empty()) problems.push_back("the level has no box");
    for (size_t b = 0; b < level.Goals.Ids.size(); ++b) {
        const auto& box = level.Goals.Ids[b];
        if (box.empty()) problems.push_back(fmt::format("box {0} wants nothing", b + 1));
        if (box.size() > 3)
            problems.push_back(fmt::format("box {0} wants {1} items; a box takes three", b + 1, box.size()));
        for (int32_t id : box) {
            auto type = kindOf(id);
            if (!type) continue;
            ++wanted[type->Name()];
            if (!onShelf.count(type->Name()))
                problems.push_back(fmt::format("box {0} wants {1}, which is not on the shelf", b + 1, type->Name()));
        }
    }
    // Names from both sides are needed. With three A on the shelf and boxes wanting two A and one
    // B, A is reported as 3 against 2 and B as 0 against 1.
    std::set<std::string> kinds;
    for (const auto& [name, n] : onShelf) kinds.insert(name);
    for (const auto& [name, n] : wanted) kinds.insert(name);
    for (const std::string& name : kinds) {
        const int shelf = onShelf.count(name) ? onShelf[name] : 0;
        const int boxes = wanted.count(name) ? wanted[name] : 0;
        if (shelf != boxes)
            problems.push_back(fmt::format("the shelf holds {0} {1} and the boxes want {2}", shelf, name, boxes));
    }

    std::string key;
    try {
        key = Engine::AssetKeys::Format(Global::Layout::AlignmentAddressablePath, level.Alignment);
    } catch (const std::exception& e) {
        problems.push_back(fmt::format("the alignment \"{0}\" cannot name an asset: {1}", level.Alignment, e.what()));
    }
    // The key stays empty when formatting threw, and that case has been reported already.
    if (!key.empty() && !Engine::AssetStore::Exists(key))
        problems.push_back(fmt::format("the alignment \"{0}\" is unknown ({1} is missing)", level.Alignment, key));
    return problems;
}

std::vector<std::string> LevelChecker::LayoutProblems(const Game::Data::Level& level, const std::vector<int32_t>& seeds,
                                                      int& rows) {
    std::vector<std::string> problems;
    rows = 0;
    try {
        // Both loaders are emptied first so that models and alignment of the file checked before
        // do not carry over.
        _inventoryLoader.Dispose();
        _alignmentLoader.Dispose();
        std::vector<InventoryType> types = Game::InventoryMaster::GetInventoryTypes(level.InventoryIds.Ids);
        auto items = _inventoryLoader.Preload(types, {});
        // The early returns come before the shelf object is created, so they leave nothing in the
        // scene to remove.
        if (!Finish(items)) return {"the item models did not load"};
        items.Result();
        auto alignment = _alignmentLoader.Preload(level.Alignment, {});
        if (!Finish(alignment)) return {"the alignment did not load"};
        alignment.Result();
    } catch (const std::exception& e) {
        return {fmt::format("the shelf cannot be built: {0}", e.what())};
    }

    auto shelf = Engine::SceneObject::Create("Shelf")->AddComponent<Game::Shelf::Shelf>();
    for (int32_t seed : seeds) {
        // The capture lives for one pass, which ties every warning or error in it to this seed.
        Engine::LogCapture log;
        shelf->Destroy();
        // A frame runs between clearing the old items and building the new ones.
        _driver.Step();
        try {
            auto build = shelf->InstantiateInventories(_inventoryLoader, _alignmentLoader, level.InventoryIds,
                                                       level.Alignment, seed, false);
            build.Result();
        } catch (const std::exception& e) {
            problems.push_back(fmt::format("seed {0}: the shelf cannot be built: {1}", seed, e.what()));
            // One failing seed does not end the check; the next pass clears whatever was built.
            continue;
        }
        for (const auto& entry : log.Entries())
            if (entry.Level == Engine::LogLevel::Warning || entry.Level == Engine::LogLevel::Error)
                problems.push_back(fmt::format("seed {0}: {1}", seed, entry.Text));

        std::map<std::pair<int, int>, std::string> places;
        for (const auto& item : shelf->Inventories()) {
            const Engine::Vector3 p = item->Transform().Position();
            const std::string& name = item->Object().Name();
            // The outer edge is what counts: an item at x -1.0 with width 0.4 reaches 1.2 from the
            // middle, and that is held against HalfViewWidth.
            if (std::abs(p.x) + item->Width() / 2 > HalfViewWidth + 1e-4f)
                problems.push_back(fmt::format("seed {0}: {1} stands outside the view at x {2:.2f}", seed, name, p.x));
            // Rows count from 0 here and from 1 in the messages. If ZInterval were 0.5, an item at
            // z 1.0 would be in row 2 and be reported as row 3.
            const int row = static_cast<int>(std::lround(p.z / Global::Layout::ZInterval));
            if (p.z < -1e-4f || row > MaxRow)
                problems.push_back(fmt::format("seed {0}: {1} stands in row {2}, behind the last row the board shows",
                                               seed, name, row + 1));
            // Keeps the largest row count over all seeds, not that of the last one.
            rows = std::max(rows, row + 1);
            // Places are compared in whole thousandths, so x 0.2999 and 0.3001 both become 300 and
            // clash if z agrees too. The first item keeps the place, and later ones are reported
            // against it.
            auto [it, added] = places.emplace(
                std::make_pair(static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.z * 1000))),
                name);
            if (!added)
                problems.push_back(fmt::format("seed {0}: {1} and {2} stand in one place", seed, it->second, name));
        }
    }
    shelf->Destroy();
    shelf->Object().Destroy();
    // Runs one more frame after the removal, before the caller goes on.
    _driver.Step();
    return problems;
}

FileReport LevelChecker::CheckFile(int file) {
    FileReport report;
    report.File = file;
    try {
        const std::string key = fmt::format(fmt::runtime(Game::LevelLoader::LevelPath), file);
        auto text = Engine::AssetStore::LoadNow<Engine::TextAsset>(key);
        if (!text) {
            report.Problems.push_back(fmt::format("{0} is missing", key));
            return report;
        }
        report.Level = Game::LevelLoader::ParseLevelData(text->Text(), key);
    } catch (const std::exception& e) {
        report.Problems.push_back(e.what());
        return report;
    }
    const Game::Data::Level& level = *report.Level;
    std::set<int32_t> kinds(level.InventoryIds.Ids.begin(), level.InventoryIds.Ids.end());
    // Counts distinct ids, unlike the content check, which goes by name.
    report.Kinds = kinds.size();
    report.Problems = ContentProblems(level);
    // A shelf is not built from faulty content, so Layouts and Rows are not filled in for such a
    // file.
    if (!report.Problems.empty()) return report;
    const std::vector<int32_t> seeds = LayoutSeeds::For(file, level.Seed);
    report.Layouts = static_cast<int>(seeds.size());
    for (std::string& problem : LayoutProblems(level, seeds, report.Rows))
        report.Problems.push_back(std::move(problem));
    return report;
}

}  // namespace LevelCheck
