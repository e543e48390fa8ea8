#pragma once

// A private content folder per test and the small components the cache tests put into their prefabs.

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Async/Task.h"
#include "Engine/SceneComponent.h"
#include "_Game/Support/GameTest.h"

namespace LoaderTests {

// Stands in for the board item on an item model.
class Item : public Engine::SceneComponent {};
// Stands in for the shelf alignment on an alignment template.
class Slots : public Engine::SceneComponent {};

class ContentTest : public GameTest {
protected:
    // The game, and the stand-in components above.
    void InstallLayers() override;
    void SetUp() override {
        GameTest::SetUp();
        Engine::Application::SetAssetsDirectory(dataDir / "Assets");
        std::filesystem::create_directories(dataDir / "Assets");
    }
    void TearDown() override {
        GameTest::TearDown();
        Engine::Application::SetAssetsDirectory({});
    }

    // Writes a file of the content folder by its key.
    void Write(const std::string& key, const std::string& bytes) {
        const std::filesystem::path file = Engine::AssetKeys::FileOf(key);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void Remove(const std::string& key) { std::filesystem::remove(Engine::AssetKeys::FileOf(key)); }

    // An item model whose top object is `name`, carrying the stand-in item component.
    void WriteItemModel(const std::string& type, const std::string& objectName) {
        Write("Assets/_Game/Inventory/Prefabs/" + type + ".prefab",
              R"({"objects":[{"name":")" + objectName + R"(","components":[{"type":"LoaderTests.Item"}]}]})");
    }
    void WriteItemModel(const std::string& type) { WriteItemModel(type, type); }
    void WriteThumbnail(const std::string& type, int width);
    void WriteAlignment(const std::string& name) {
        Write("Assets/_Game/Shelf/Alignment/ShelfAlignment_" + name + ".prefab",
              R"({"objects":[{"name":"ShelfAlignment_)" + name + R"(","components":[{"type":"LoaderTests.Slots"}]}]})");
    }

    // Runs frames until the task is done (a load takes one frame; the limit only stops a hang).
    template <class T>
    void RunUntilDone(const Engine::Task<T>& task) {
        driver.RunUntil([&] { return task.IsDone(); }, 10);
        ASSERT_TRUE(task.IsDone());
    }
};

}  // namespace LoaderTests
