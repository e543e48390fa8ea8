#include "_Game/Scripts/Loader/InventoryMaster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Runtime.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "LoaderTestSupport.h"

namespace {

using Game::InventoryMaster;
using Game::InventoryType;

const char* const kMasterKey = "Assets/_Game/Levels/Data/inventories.txt";
const char* const kMaster =
    R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Id":2,"Type":"Milk"},{"Id":7,"Type":"Apple"}]})";

class InventoryMasterTest : public LoaderTests::ContentTest {
protected:
    // Loads and runs frames until the load is over; the failure, if any, is rethrown.
    void LoadNow() {
        auto task = InventoryMaster::Load({});
        RunUntilDone(task);
        task.Result();
    }
};

TEST_F(InventoryMasterTest, LooksUpEveryIdOfTheFile) {
    Write(kMasterKey, kMaster);
    LoadNow();
    EXPECT_EQ(InventoryMaster::GetInventoryType(1), InventoryType("Apple"));
    EXPECT_EQ(InventoryMaster::GetInventoryType(2), InventoryType("Milk"));
    EXPECT_EQ(InventoryMaster::GetInventoryType(7), InventoryType("Apple"));
    EXPECT_THROW(InventoryMaster::GetInventoryType(3), std::out_of_range);
}

TEST_F(InventoryMasterTest, NoLookupBeforeTheFirstLoadAndNoneAfterAReset) {
    EXPECT_THROW(InventoryMaster::GetInventoryType(1), std::out_of_range);
    Write(kMasterKey, kMaster);
    LoadNow();
    Engine::Runtime::Reset();
    EXPECT_FALSE(InventoryMaster::IsLoaded());
    EXPECT_THROW(InventoryMaster::GetInventoryType(1), std::out_of_range);
}

TEST_F(InventoryMasterTest, ALoadedTableIsNeverReadAgain) {
    Write(kMasterKey, kMaster);
    LoadNow();
    Remove(kMasterKey);
    auto again = InventoryMaster::Load({});
    EXPECT_EQ(again.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_EQ(Engine::AssetStore::LoadingCount(), 0);
    EXPECT_EQ(InventoryMaster::GetInventoryType(2), InventoryType("Milk"));
}

// A first load that goes wrong leaves no table behind (no empty table that every later load would take as done):
// the error reaches the caller, lookups still fail, and the next load reads the mended file.
TEST_F(InventoryMasterTest, AFailedLoadLeavesNoTableAndTheNextLoadReadsAgain) {
    struct Case {
        const char* Name;
        const char* File;  // null: no file at all
        std::string Message;
    };
    const Case cases[] = {
        {"no file", nullptr, "Could not load Assets/_Game/Levels/Data/inventories.txt"},
        {"not JSON", "{", "Assets/_Game/Levels/Data/inventories.txt: not readable as JSON"},
        {"missing type", R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Id":2}]})",
         "Assets/_Game/Levels/Data/inventories.txt: field Inventories[1].Type: missing"},
        {"type name that is no key", R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Id":2,"Type":"../Milk"}]})",
         "Assets/_Game/Levels/Data/inventories.txt: field Inventories[1].Type: "},
        {"id listed twice", R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Id":2,"Type":"Milk"},{"Id":1,"Type":"Tea"}]})",
         "Assets/_Game/Levels/Data/inventories.txt: field Inventories[2].Id: the id 1 is listed twice (Apple and Tea)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Runtime::Reset();
        if (c.File)
            Write(kMasterKey, c.File);
        else
            Remove(kMasterKey);

        auto first = InventoryMaster::Load({});
        RunUntilDone(first);
        EXPECT_EQ(first.Status(), Engine::TaskStatus::Failed);
        try {
            first.Result();
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
        EXPECT_FALSE(InventoryMaster::IsLoaded());
        EXPECT_THROW(InventoryMaster::GetInventoryType(1), std::out_of_range);

        Write(kMasterKey, kMaster);
        LoadNow();
        EXPECT_EQ(InventoryMaster::GetInventoryType(1), InventoryType("Apple"));
    }
}

// Callers that overlap share one read; one of them giving up does not fail the others, and the table still arrives.
TEST_F(InventoryMasterTest, OverlappingCallersShareOneReadAndMayEachGiveUp) {
    Write(kMasterKey, kMaster);
    Engine::CancellationSource cancel;
    auto leaving = InventoryMaster::Load(cancel.Token());
    auto staying = InventoryMaster::Load({});
    EXPECT_EQ(Engine::AssetStore::LoadingCount(), 1);
    cancel.Cancel();
    RunUntilDone(staying);
    EXPECT_EQ(leaving.Status(), Engine::TaskStatus::Cancelled);
    EXPECT_EQ(staying.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_EQ(InventoryMaster::GetInventoryType(7), InventoryType("Apple"));
}

TEST_F(InventoryMasterTest, ACancelledOnlyCallerStillLeavesTheTableForTheNext) {
    Write(kMasterKey, kMaster);
    Engine::CancellationSource cancel;
    cancel.Cancel();
    auto cancelled = InventoryMaster::Load(cancel.Token());
    EXPECT_EQ(cancelled.Status(), Engine::TaskStatus::Cancelled);
    EXPECT_FALSE(InventoryMaster::IsLoaded());
    LoadNow();
    EXPECT_EQ(InventoryMaster::GetInventoryType(2), InventoryType("Milk"));
}

// Going back to before the first scene (a new run, or the next test) while the master is being read: the read
// that was running never installs its table, and the next load reads the file as it is then.
TEST_F(InventoryMasterTest, AReadRunningAtAResetLeavesNothingAndTheNextLoadReadsAnew) {
    Write(kMasterKey, kMaster);
    {
        auto interrupted = InventoryMaster::Load({});
        EXPECT_FALSE(interrupted.IsDone());
        Engine::Runtime::Reset();
    }
    Write(kMasterKey, R"({"Inventories":[{"Id":2,"Type":"Tea"}]})");
    Step(3);
    EXPECT_FALSE(InventoryMaster::IsLoaded());
    LoadNow();
    EXPECT_EQ(InventoryMaster::GetInventoryType(2), InventoryType("Tea"));
    EXPECT_THROW(InventoryMaster::GetInventoryType(1), std::out_of_range);
}

}  // namespace
