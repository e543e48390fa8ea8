/*
 * Preloads batches of item models and looks them up by kind, using prefab files written for the
 * test. A model is filed under its object's name, not its file name. A missing model only warns,
 * while a kind already cached, a model without the item component or a refused name fails the
 * preload. Dispose releases the loaded models, including those from a cancelled wait, and the same
 * kind can then be loaded again.
 */
#include "_Game/Scripts/Loader/InventoryLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Async/Cancellation.h"
#include "LoaderTestSupport.h"

namespace {

using Game::InventoryType;
using LoaderTests::Item;
using Loader = Game::BasicInventoryLoader<Item>;

class InventoryLoaderTest : public LoaderTests::ContentTest {
protected:
    // Rethrows a failed load through Result; tests that expect a failure call loader.Preload
    // themselves.
    void Preload(std::vector<InventoryType> types) {
        auto task = loader.Preload(std::move(types), {});
        RunUntilDone(task);
        task.Result();
    }
    // Returns the lookup's error text, or "found" when no error was thrown, so both outcomes
    // compare as strings.
    static std::string LookupError(const Loader& from, const InventoryType& type) {
        try {
            (void)from.GetInventoryTemplate(type);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "found";
    }

    // GoogleTest builds a new fixture for each test, so no cached model carries over from one to
    // the next.
    Loader loader;
};

TEST_F(InventoryLoaderTest, ModelsAreKeyedByTheirObjectNameAndLiveUntilDispose) {
    WriteItemModel("Apple");
    WriteItemModel("Milk");
    Preload({InventoryType("Apple"), InventoryType("Milk")});

    Engine::Ref<Item> apple = loader.GetInventoryTemplate(InventoryType("Apple"));
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->Object().Name(), "Apple");
    EXPECT_EQ(loader.GetInventoryTemplate(InventoryType("Milk"))->Object().Name(), "Milk");
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());

    loader.Dispose();
    EXPECT_FALSE(apple) << "the model's load was let go of";
    EXPECT_EQ(LookupError(loader, InventoryType("Apple")), "No inventory prefab found for Apple");
    Preload({InventoryType("Apple")});
    EXPECT_TRUE(loader.GetInventoryTemplate(InventoryType("Apple")));
}

// Assets a batch does not deliver only warn; the level is built on and the lookup is what fails.
TEST_F(InventoryLoaderTest, AMissingOrMisnamedModelWarnsOnceAndItsLookupFails) {
    WriteItemModel("Apple");
    WriteItemModel("Tea", "Green tea");  // breaks the content rule: keyed as "Green tea", so Tea counts as missing
    // Pear is asked for twice but may warn only once; the exact list below also fixes the order,
    // Pear before Tea as requested.
    Preload({InventoryType("Apple"), InventoryType("Pear"), InventoryType("Pear"), InventoryType("Tea")});

    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Missing inventory prefab for Pear", "Missing inventory prefab for Tea"}));
    EXPECT_EQ(LookupError(loader, InventoryType("Pear")), "No inventory prefab found for Pear");
    // Lower case makes a different kind, so the loaded Apple does not answer.
    EXPECT_EQ(LookupError(loader, InventoryType("apple")), "No inventory prefab found for apple");
    EXPECT_TRUE(loader.GetInventoryTemplate(InventoryType("Apple")));
}

TEST_F(InventoryLoaderTest, PreloadingACachedTypeAgainFails) {
    WriteItemModel("Apple");
    Preload({InventoryType("Apple")});
    auto again = loader.Preload({InventoryType("Apple")}, {});
    RunUntilDone(again);
    EXPECT_EQ(again.Status(), Engine::TaskStatus::Failed);
    // The failed second preload must not disturb the entry from the first.
    EXPECT_TRUE(loader.GetInventoryTemplate(InventoryType("Apple")));
}

TEST_F(InventoryLoaderTest, AModelWithoutTheItemComponentFailsThePreloadNamingTheFile) {
    Write("Assets/_Game/Inventory/Prefabs/Apple.prefab", R"({"objects":[{"name":"Apple"}]})");
    auto task = loader.Preload({InventoryType("Apple")}, {});
    RunUntilDone(task);
    try {
        task.Result();
        ADD_FAILURE() << "preloaded";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Assets/_Game/Inventory/Prefabs/Apple.prefab has no item component on its top object");
    }
}

// A cancelled wait does not stop the load: its handle stays held, the models still arrive, and Dispose lets go.
TEST_F(InventoryLoaderTest, ACancelledPreloadKeepsItsLoadUntilDispose) {
    WriteItemModel("Apple");
    Engine::CancellationSource cancel;
    auto task = loader.Preload({InventoryType("Apple")}, cancel.Token());
    cancel.Cancel();
    RunUntilDone(task);
    Step();
    // The status stays Cancelled even though the model arrives and can be looked up.
    EXPECT_EQ(task.Status(), Engine::TaskStatus::Cancelled);
    Engine::Ref<Item> apple = loader.GetInventoryTemplate(InventoryType("Apple"));
    EXPECT_TRUE(apple);
    loader.Dispose();
    EXPECT_FALSE(apple);
}

// Type names come from the content: one that could reach outside the models' folder never becomes a key.
TEST_F(InventoryLoaderTest, TypeNamesThatCouldLeaveTheFolderAreRefused) {
    // Placed where ../Secret would lead from the Prefabs folder, so the refusal cannot be
    // explained by a missing file.
    Write("Assets/_Game/Inventory/Secret.prefab", R"({"objects":[{"name":"Secret"}]})");
    for (const char* name : {"../Secret", "Sub/Apple", "..", "Back\\slash", ""}) {
        SCOPED_TRACE(name);
        // One bad name fails the whole batch, even behind a valid one.
        auto task = loader.Preload({InventoryType("Apple"), InventoryType(name)}, {});
        // The task is over before the test runs a frame, so names are checked up front.
        ASSERT_TRUE(task.IsDone());
        EXPECT_THROW(task.Result(), Engine::AssetKeyError);
    }
}

}  // namespace
