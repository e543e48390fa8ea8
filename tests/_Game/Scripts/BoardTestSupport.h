#pragma once

// What the tests of the packing board share: a private content folder with an item master, thumbnails and a
// packing-box template of three goal panels, typed items on a stepped shelf, and a stock with seven anchors.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Inventory/InventoryTestItems.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"
#include "_Game/Scripts/PackingBox.h"
#include "_Game/Scripts/Stock.h"
#include "_Game/Support/GameTest.h"

namespace BoardTest {

// Item ids of the test master: 1 Apple, 2 Milk, 3 Bread.
inline constexpr int Apple = 1, Milk = 2, Bread = 3;

inline const char* const PackingBoxKey = "Assets/_Game/Test/PackingBox3.prefab";
inline const char* const StockKey = "Assets/_Game/Test/Stock.prefab";

// A goal panel i of the test box: thumbnail, count, check mark and the pick point, as the box template has them.
inline std::string PanelJson(int i) {
    const std::string at = fmt::format("PackingBox3/Panel{0}", i);
    return fmt::format(
        R"({{"name":"Panel{0}","position":[{1},0.3,0],
            "components":[{{"type":"Engine.StateAnimator"}},
              {{"type":"Game.PackingBoxGoalPanel","fields":{{"_animator":"{2}","_image":"{2}/Image",
                "_numText":"{2}/Num","_checkMark":"{2}/Check","_pickPosition":"{2}/Pick"}}}}],
            "children":[
              {{"name":"Image","components":[{{"type":"Engine.LayoutRect"}},{{"type":"Engine.ScreenImage"}}]}},
              {{"name":"Num","components":[{{"type":"Engine.LayoutRect"}},{{"type":"Engine.ScreenText"}}]}},
              {{"name":"Check"}},
              {{"name":"Pick","position":[0,-0.2,0]}}]}})",
        i, (i - 1) * 0.25f, at);
}

// A stock with its seven anchors 0.3 apart along x at y = 0, z = -2, and the two extra-slot markers.
inline std::string StockJson() {
    std::string slots, paths;
    for (int i = 0; i < 7; ++i) {
        slots += fmt::format(R"({0}{{"name":"Slot{1}","position":[{2},0,-2]}})", i ? "," : "", i, (i - 3) * 0.3f);
        paths += fmt::format(R"({0}"Stock/Slot{1}")", i ? "," : "", i);
    }
    return fmt::format(
        R"({{"objects":[{{"name":"Stock",
            "components":[{{"type":"Game.Stock","fields":{{"_positions":[{0}],"_expands":["Stock/Extra0","Stock/Extra1"]}}}}],
            "children":[{1},{{"name":"Extra0"}},{{"name":"Extra1"}}]}}]}})",
        paths, slots);
}

inline std::string PackingBoxJson() {
    return fmt::format(
        R"({{"objects":[{{"name":"PackingBox3",
            "components":[{{"type":"Engine.StateAnimator"}},
              {{"type":"Game.PackingBox","fields":{{"_animator":"PackingBox3",
                "_goalPanels":["PackingBox3/Panel0","PackingBox3/Panel1","PackingBox3/Panel2"]}}}}],
            "children":[{0},{1},{2}]}}]}})",
        PanelJson(0), PanelJson(1), PanelJson(2));
}

// A content folder of its own with the master, the thumbnails and the box template; the master and the
// thumbnails are loaded before each test begins.
class BoardContentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::Application::SetAssetsDirectory(dataDir / "Assets");
        Write("Assets/_Game/Levels/Data/inventories.txt",
              R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Id":2,"Type":"Milk"},{"Id":3,"Type":"Bread"}]})");
        for (const char* type : {"Apple", "Milk", "Bread"}) WriteThumbnail(type);
        Write(PackingBoxKey, PackingBoxJson());
        Write(StockKey, StockJson());

        auto master = Game::InventoryMaster::Load({});
        auto thumbnails = thumbnailLoader.Preload(
            {Game::InventoryType("Apple"), Game::InventoryType("Milk"), Game::InventoryType("Bread")}, {});
        driver.RunUntil([&] { return master.IsDone() && thumbnails.IsDone(); }, 10);
        master.Result();
        thumbnails.Result();
        boxTemplate = Engine::AssetStore::LoadNow<Engine::PrefabAsset>(PackingBoxKey);
    }
    void TearDown() override {
        boxTemplate.reset();
        stockTemplate.reset();
        thumbnailLoader.Dispose();
        GameTest::TearDown();
        Engine::Application::SetAssetsDirectory({});
    }

    void Write(const std::string& key, const std::string& bytes) {
        const std::filesystem::path file = Engine::AssetKeys::FileOf(key);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void WriteThumbnail(const std::string& type) {
        const auto file = Engine::AssetKeys::FileOf("Assets/_Game/Inventory/Thumbnails/" + type + ".png");
        ASSERT_TRUE(Engine::ImageFile::WritePng(Engine::Image(8, 4, Engine::Rgba8{200, 80, 40, 255}), file.string()));
    }

    // A fresh copy of the box template, set up with `goals`.
    Engine::Ref<Game::PackingBox> Box(const std::vector<int32_t>& goals, Engine::SceneObject* parent = nullptr) {
        auto box = boxTemplate->Instantiate(parent)->GetComponent<Game::PackingBox>();
        box->Setup(goals, thumbnailLoader);
        return box;
    }

    // A stock as the scene has it, set up.
    Engine::Ref<Game::Stock> MakeStock() {
        stockTemplate = Engine::AssetStore::LoadNow<Engine::PrefabAsset>(StockKey);
        auto stock = stockTemplate->Instantiate()->GetComponent<Game::Stock>();
        stock->Setup();
        return stock;
    }

    // An item of a kind, set up (its shelf loop runs once the board's physics steps).
    Engine::Ref<Game::Inventory> Item(const std::string& type, Game::InventoryWidth width, Engine::Vector3 position) {
        auto item = MakeItem(fmt::format("{0}_{1}", items.size() + 1, type), width, position);
        item->Setup(Game::InventoryType(type));
        items.push_back(item);
        return item;
    }
    // The level flow's physics step over every item made so far.
    void StartBoard() { MakeStepper(items); }

    Game::InventoryThumbnailLoader thumbnailLoader;
    std::shared_ptr<Engine::PrefabAsset> boxTemplate;
    std::shared_ptr<Engine::PrefabAsset> stockTemplate;
    std::vector<Engine::Ref<Game::Inventory>> items;
};

}  // namespace BoardTest
