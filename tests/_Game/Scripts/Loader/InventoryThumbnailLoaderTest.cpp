/*
 * Exercises the thumbnail cache through its public calls: tests write small PNG files, start a
 * preload, run frames until the task is done and then look textures up. Image width serves as the
 * mark of identity, since a texture's width tells which file it came from. The loader is a fixture
 * member, so a test starts with an empty cache.
 */
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Async/Cancellation.h"
#include "LoaderTestSupport.h"

namespace {

using Game::InventoryThumbnailLoader;
using Game::InventoryType;

class InventoryThumbnailLoaderTest : public LoaderTests::ContentTest {
protected:
    // Turns a lookup into text so that a hit and a miss can be compared the same way. An exception
    // that is not a runtime_error passes through and fails the test.
    static std::string LookupError(const InventoryThumbnailLoader& from, const InventoryType& type) {
        try {
            (void)from.GetTexture(type);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "found";
    }

    InventoryThumbnailLoader loader;
};

TEST_F(InventoryThumbnailLoaderTest, AMissingThumbnailWarnsOnceAndOnlyItsLookupFails) {
    WriteThumbnail("Apple", 4);
    WriteThumbnail("Milk", 6);
    auto task = loader.Preload({InventoryType("Apple"), InventoryType("Pear"), InventoryType("Milk")}, {});
    RunUntilDone(task);
    // Result rethrows a failed task's error, so this call also checks that the absent Pear file
    // did not fail the whole preload.
    task.Result();

    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning), (std::vector<std::string>{"Missing inventory texture for Pear"}));
    EXPECT_EQ(LookupError(loader, InventoryType("Pear")), "No inventory thumbnail found for Pear");
    EXPECT_EQ(loader.GetTexture(InventoryType("Apple"))->Width(), 4);
    EXPECT_EQ(loader.GetTexture(InventoryType("Milk"))->Width(), 6);
}

// A goal panel that shows a thumbnail keeps it; the cache itself is emptied and can be filled again.
TEST_F(InventoryThumbnailLoaderTest, DisposeEmptiesTheCacheButNotWhatIsShown) {
    WriteThumbnail("Apple", 4);
    auto first = loader.Preload({InventoryType("Apple")}, {});
    RunUntilDone(first);
    // A second owner of the texture: it must outlive the cache entry that Dispose drops below.
    const std::shared_ptr<Engine::Texture> shown = loader.GetTexture(InventoryType("Apple"));

    loader.Dispose();
    EXPECT_EQ(LookupError(loader, InventoryType("Apple")), "No inventory thumbnail found for Apple");
    EXPECT_EQ(shown->Width(), 4);

    // Preloading a type that is still cached fails, so success here proves the entry is really
    // gone.
    auto again = loader.Preload({InventoryType("Apple")}, {});
    RunUntilDone(again);
    EXPECT_EQ(again.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_EQ(loader.GetTexture(InventoryType("Apple"))->Width(), 4);
}

TEST_F(InventoryThumbnailLoaderTest, PreloadingACachedTypeAgainFails) {
    WriteThumbnail("Apple", 4);
    auto first = loader.Preload({InventoryType("Apple")}, {});
    RunUntilDone(first);
    auto again = loader.Preload({InventoryType("Apple")}, {});
    RunUntilDone(again);
    EXPECT_EQ(again.Status(), Engine::TaskStatus::Failed);
}

TEST_F(InventoryThumbnailLoaderTest, TypeNamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* name : {"../Apple", "Sub/Apple", ""}) {
        SCOPED_TRACE(name);
        auto task = loader.Preload({InventoryType(name)}, {});
        // No frame has run: the name is refused during the Preload call, and the error waits in
        // the task instead of being thrown by Preload itself.
        ASSERT_TRUE(task.IsDone());
        EXPECT_THROW(task.Result(), Engine::AssetKeyError);
    }
}

}  // namespace
