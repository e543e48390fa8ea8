// The level files that ship with the game, read the way the level flow reads them: every one must be playable.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Support/GameTest.h"

namespace {

using Game::InventoryMaster;
using Game::InventoryType;

class ShippedLevelsTest : public GameTest {
protected:
    // A copy of the result: the task is usually a temporary.
    template <class T>
    T Await(const Engine::Task<T>& task) {
        driver.RunUntil([&] { return task.IsDone(); }, 10);
        return task.Result();
    }
    void Await(const Engine::Task<void>& task) {
        driver.RunUntil([&] { return task.IsDone(); }, 10);
        task.Result();
    }

    Game::InventoryLoader inventoryLoader;
    Game::AlignmentLoader alignmentLoader;
};

TEST_F(ShippedLevelsTest, EveryLevelFileIsPlayable) {
    Await(InventoryMaster::Load({}));
    const std::filesystem::path folder = Engine::AssetKeys::FileOf("Assets/_Game/Levels/Data");
    std::map<int, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, std::regex("[1-9][0-9]*\\.txt"))) files[std::stoi(name)] = name;
    }
    ASSERT_TRUE(files.contains(1)) << "the tutorial level";

    for (const auto& [number, name] : files) {
        SCOPED_TRACE(name);
        EXPECT_LE(number, Game::Global::Level::Max) << "no level plays a file past the last one";
        const Game::Data::Level level = Await(Game::LevelLoader::LoadLevelData(number, {}));
        EXPECT_NO_THROW(Engine::AssetKeys::ValidateName(level.Alignment));

        // Every goal must be reachable: its type stands on the shelf at least as often as the boxes want it.
        std::map<std::string, int> onShelf;
        for (int32_t id : level.InventoryIds.Ids) ++onShelf[InventoryMaster::GetInventoryType(id).Name()];
        std::map<std::string, int> wanted;
        for (const auto& box : level.Goals.Ids) {
            EXPECT_GE(box.size(), 1u);
            EXPECT_LE(box.size(), 3u) << "a box takes at most three goals";
            for (int32_t id : box) ++wanted[InventoryMaster::GetInventoryType(id).Name()];
        }
        for (const auto& [type, count] : wanted) EXPECT_LE(count, onShelf[type]) << type;
        // What the level flow preloads before it builds the shelf: a model for every shelf type and the alignment.
        std::vector<InventoryType> types;
        for (const auto& [type, count] : onShelf) types.emplace_back(type);
        inventoryLoader.Dispose();
        alignmentLoader.Dispose();
        Await(inventoryLoader.Preload(types, {}));
        Await(alignmentLoader.Preload(level.Alignment, {}));
        EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
        for (const InventoryType& type : types) {
            const Engine::Ref<Game::Inventory> model = inventoryLoader.GetInventoryTemplate(type);
            EXPECT_EQ(model->Object().Name(), type.Name());
        }
        EXPECT_TRUE(alignmentLoader.GetAlignmentTemplate(level.Alignment));

        if (number == 1) {
            EXPECT_GE(level.InventoryIds.Ids.size(), 9u) << "the tutorial places nine items";
        }
    }
}

}  // namespace
