#pragma once

// The game's own content as the level flow reads it: the item master, the level files and the caches of item
// models and alignments, loaded from the Assets folder frame by frame on the headless runtime.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/Task.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Data/Level.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Support/GameTest.h"

namespace GameContent {

// The level files that come with the game: 1 to 40, the last eight of which repeat after level 40.
inline const std::vector<int> Levels = [] {
    std::vector<int> levels;
    for (int level = 1; level <= 40; ++level) levels.push_back(level);
    return levels;
}();

// The five levels a new player meets first. The shelf-only player of the play test wins them on every retry;
// every level is played by the level checker's careful player, which plans its taps.
inline const std::vector<int> StarterLevels = {1, 2, 3, 4, 5};

class ContentTest : public GameTest {
protected:
    template <class T>
    void RunUntilDone(const Engine::Task<T>& task) {
        driver.RunUntil([&] { return task.IsDone(); }, 100);
        ASSERT_TRUE(task.IsDone());
    }

    void LoadMaster() {
        auto load = Game::InventoryMaster::Load({});
        RunUntilDone(load);
        load.Result();
    }

    Game::Data::Level LoadLevel(int number) {
        auto load = Game::LevelLoader::LoadLevelData(number, {});
        driver.RunUntil([&] { return load.IsDone(); }, 100);
        return load.Result();
    }

    static std::vector<Game::InventoryType> TypesOf(const std::vector<int32_t>& ids) {
        std::vector<Game::InventoryType> types;
        for (int32_t id : ids) types.push_back(Game::InventoryMaster::GetInventoryType(id));
        return types;
    }

    // The level flow's preloads: the shelf's item models and the alignment, after disposing the last level's.
    void Preload(const Game::Data::Level& level) {
        inventoryLoader.Dispose();
        alignmentLoader.Dispose();
        auto items = inventoryLoader.Preload(TypesOf(level.InventoryIds.Ids), {});
        RunUntilDone(items);
        items.Result();
        auto alignment = alignmentLoader.Preload(level.Alignment, {});
        RunUntilDone(alignment);
        alignment.Result();
    }

    // A shelf at the world origin, as the board scene has it.
    Engine::Ref<Game::Shelf::Shelf> MakeShelf() {
        return Engine::SceneObject::Create("Shelf")->AddComponent<Game::Shelf::Shelf>();
    }

    // Tears the last shelf down (at the end of a frame) and builds the level again with `seed`.
    void Rebuild(Game::Shelf::Shelf& shelf, const Game::Data::Level& level, int32_t seed, bool bTutorial) {
        shelf.Destroy();
        Step();
        auto build = shelf.InstantiateInventories(inventoryLoader, alignmentLoader, level.InventoryIds, level.Alignment,
                                                  seed, bTutorial);
        ASSERT_TRUE(build.IsDone());
        build.Result();
    }

    Game::InventoryLoader inventoryLoader;
    Game::AlignmentLoader alignmentLoader;
};

}  // namespace GameContent
