/*
 * Runs the alignment loader against prefab files written for the test, from Preload through lookup
 * to Dispose. Templates from separate preloads collect in one loader, and Dispose releases them
 * together. Failed, cancelled and refused preloads are checked through the task's status or the
 * exception from Result, and a lookup by name shows what the loader kept.
 */
#include "_Game/Scripts/Loader/AlignmentLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Async/Cancellation.h"
#include "LoaderTestSupport.h"

namespace {

using LoaderTests::Slots;
using Loader = Game::BasicAlignmentLoader<Slots>;

class AlignmentLoaderTest : public LoaderTests::ContentTest {
protected:
    // Hands the task back without calling Result, so a test can inspect a failure instead of
    // having it thrown here.
    Engine::Task<void> Preload(const std::string& name) {
        auto task = loader.Preload(name, {});
        RunUntilDone(task);
        return task;
    }
    // Turns the outcome into text: the exception's message, or "found". Only runtime_error is
    // caught, so another exception type would fail the test.
    static std::string LookupError(const Loader& from, const std::string& name) {
        try {
            (void)from.GetAlignmentTemplate(name);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "found";
    }

    Loader loader;
};

TEST_F(AlignmentLoaderTest, PreloadsAddUpUntilDisposeAndTheSameNameTwiceFails) {
    WriteAlignment("Basic3");
    WriteAlignment("Basic4");
    Preload("Basic3").Result();
    Preload("Basic4").Result();
    Engine::Ref<Slots> basic3 = loader.GetAlignmentTemplate("Basic3");
    EXPECT_EQ(basic3->Object().Name(), "ShelfAlignment_Basic3");
    EXPECT_EQ(loader.GetAlignmentTemplate("Basic4")->Object().Name(), "ShelfAlignment_Basic4");

    // The second preload of a held name fails, yet the template from the first stays usable.
    EXPECT_EQ(Preload("Basic3").Status(), Engine::TaskStatus::Failed);
    EXPECT_TRUE(loader.GetAlignmentTemplate("Basic3"));

    loader.Dispose();
    // The Ref does not keep the template alive: it tests false once Dispose has run.
    EXPECT_FALSE(basic3);
    EXPECT_EQ(LookupError(loader, "Basic3"), "No alignment prefab found for Basic3");
    EXPECT_EQ(LookupError(loader, "Basic4"), "No alignment prefab found for Basic4");
    // Dispose has freed the name, so this is no duplicate and must succeed.
    Preload("Basic3").Result();
}

TEST_F(AlignmentLoaderTest, BrokenOrMissingTemplatesFailThePreload) {
    // A readable prefab whose object has no components, so it gets past loading and fails at the
    // component check.
    Write("Assets/_Game/Shelf/Alignment/ShelfAlignment_Bare.prefab", R"({"objects":[{"name":"Bare"}]})");
    struct Case {
        const char* Name;
        std::string Message;
    };
    const Case cases[] = {
        {"Gone", "Could not load Assets/_Game/Shelf/Alignment/ShelfAlignment_Gone.prefab"},
        {"Bare",
         "Assets/_Game/Shelf/Alignment/ShelfAlignment_Bare.prefab has no alignment component on its top object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto task = Preload(c.Name);
        try {
            task.Result();
            ADD_FAILURE() << "preloaded";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
        EXPECT_EQ(LookupError(loader, c.Name), std::string("No alignment prefab found for ") + c.Name);
    }
}

TEST_F(AlignmentLoaderTest, ACancelledPreloadKeepsItsLoadUntilDispose) {
    WriteAlignment("Basic3");
    Engine::CancellationSource cancel;
    // Cancelled before Preload is called, so the task is already over when it returns; Step then
    // gives the load time to finish.
    cancel.Cancel();
    auto task = loader.Preload("Basic3", cancel.Token());
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Status(), Engine::TaskStatus::Cancelled);
    Step();
    const std::string key = "Assets/_Game/Shelf/Alignment/ShelfAlignment_Basic3.prefab";
    EXPECT_TRUE(Engine::AssetLoader::FindLive(key)) << "the load ran on and its handle holds the template";
    EXPECT_EQ(LookupError(loader, "Basic3"), "No alignment prefab found for Basic3");
    loader.Dispose();
    EXPECT_FALSE(Engine::AssetLoader::FindLive(key));
}

TEST_F(AlignmentLoaderTest, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* name : {"../../Levels/Data/1", "A/B", ""}) {
        SCOPED_TRACE(name);
        auto task = loader.Preload(name, {});
        // The refusal is ready with no frame run.
        ASSERT_TRUE(task.IsDone());
        EXPECT_THROW(task.Result(), Engine::AssetKeyError);
    }
}

}  // namespace
