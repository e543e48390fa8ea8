/*
 * Runs one set of life-cycle tests over five savers, then tests failures and retries on the
 * player's record, then the rules CollectionData keeps in memory. A saver loads its record at the
 * first call of Data(), hands out a reference to it and writes it back on Save. Restart drops the
 * savers, so a record read afterwards comes from the disk. Where SaveData raises, the savers
 * mostly carry on: a damaged file is set aside and a failed save or delete becomes a warning, but
 * a file that cannot be read at all still raises.
 */
#include "_Game/Scripts/SaveData/SaverBase.h"

#include "SaveFilesTest.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/CollectionDataSaver.h"
#include "_Game/Scripts/SaveData/ItemDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveRetry.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Game::SaveData;
using Engine::LogLevel;
using Engine::RecordJson;
using testing::HasSubstr;

// For each record: its key, its JSON when new, a change to every field and the JSON after it.
template <class TSaver>
struct RecordCase;

// The JSON is written out by hand instead of being produced by the record, so a renamed, reordered
// or dropped key, or a changed default, fails the tests. Such a change would also affect players'
// existing saves.
template <>
struct RecordCase<PlayerDataSaver> {
    static constexpr const char* Key = "PlayerData";
    static constexpr const char* NewJson =
        R"({"Level":1,"RetryCountInLevel":0,"NoAds":false,"HomePuzzleCheckedLevel":1,"LastShopLoginLocalTicks":0,)"
        R"("TutorialHomeTournament":false})";
    // Each field moves away from its default; one left unchanged could be missing from the saved
    // file without a test noticing.
    static void Change(PlayerData& d) {
        d.Level = 41;
        d.RetryCountInLevel = 3;
        d.NoAds = true;
        d.HomePuzzleCheckedLevel = 7;
        // Far beyond 32 bits, so a narrower type anywhere between the record and the JSON would
        // show.
        d.LastShopLoginLocalTicks = 638400000000000000;
        d.TutorialHomeTournament = true;
    }
    static constexpr const char* ChangedJson =
        R"({"Level":41,"RetryCountInLevel":3,"NoAds":true,"HomePuzzleCheckedLevel":7,)"
        R"("LastShopLoginLocalTicks":638400000000000000,"TutorialHomeTournament":true})";
};

template <>
struct RecordCase<CoinDataSaver> {
    static constexpr const char* Key = "CoinData";
    static constexpr const char* NewJson = R"({"Coin":300})";
    static void Change(CoinData& d) { d.Coin = 12; }
    static constexpr const char* ChangedJson = R"({"Coin":12})";
};

template <>
struct RecordCase<ItemDataSaver> {
    static constexpr const char* Key = "ItemData";
    static constexpr const char* NewJson =
        R"({"ItemHintNum":5,"ItemShuffleNum":5,"ItemReturnNum":5,"ItemSpeedupNum":5,"BoosterWreckerNum":5,)"
        R"("BoosterTimerNum":5,"UnlimitedBoosterWreckerEndTimeTicks":0,"UnlimitedBoosterTimerEndTimeTicks":0,)"
        R"("BoosterWreckerLastSelected":false,"BoosterTimerLastSelected":false})";
    static void Change(ItemData& d) {
        // The counters get different values and skip 5, their common default, so two swapped
        // fields or one left out cannot pass.
        d.ItemHintNum = 1;
        d.ItemShuffleNum = 2;
        d.ItemReturnNum = 3;
        d.ItemSpeedupNum = 4;
        d.BoosterWreckerNum = 6;
        d.BoosterTimerNum = 7;
        // A negative count and one above 4294967296 check that the ticks stay signed and 64 bits
        // wide.
        d.UnlimitedBoosterWreckerEndTimeTicks = -8;
        d.UnlimitedBoosterTimerEndTimeTicks = 9000000000;
        d.BoosterWreckerLastSelected = true;
        d.BoosterTimerLastSelected = true;
    }
    static constexpr const char* ChangedJson =
        R"({"ItemHintNum":1,"ItemShuffleNum":2,"ItemReturnNum":3,"ItemSpeedupNum":4,"BoosterWreckerNum":6,)"
        R"("BoosterTimerNum":7,"UnlimitedBoosterWreckerEndTimeTicks":-8,"UnlimitedBoosterTimerEndTimeTicks":9000000000,)"
        R"("BoosterWreckerLastSelected":true,"BoosterTimerLastSelected":true})";
};

template <>
struct RecordCase<SettingDataSaver> {
    static constexpr const char* Key = "SettingData";
    static constexpr const char* NewJson = R"({"Haptics":true})";
    static void Change(SettingData& d) { d.Haptics = false; }
    static constexpr const char* ChangedJson = R"({"Haptics":false})";
};

template <>
struct RecordCase<CollectionDataSaver> {
    static constexpr const char* Key = "CollectionData";
    static constexpr const char* NewJson = R"({"_vehicleList":[],"_completeGroupList":[]})";
    // Safe to apply twice, as the delete test does: a kind or group already held is not added
    // again.
    static void Change(CollectionData& d) {
        d.AddVehicleData({"Cola", 2, 1, true});
        d.AddVehicleData({"Jam", 0, 0, false});
        d.SetCompleteGroup(4);
    }
    static constexpr const char* ChangedJson =
        R"({"_vehicleList":[{"Type":"Cola","Count":2,"PrevCount":1,"IsCompleted":true},)"
        R"({"Type":"Jam","Count":0,"PrevCount":0,"IsCompleted":false}],"_completeGroupList":[4]})";
};

// Shared by the typed tests. As a template it leaves inherited names dependent on TSaver, which is
// why the tests reach them through this-> and TestFixture.
template <class TSaver>
class EverySaverTest : public SaveFilesTest {
protected:
    using Case = RecordCase<TSaver>;
    // Fetches the saver on each call, so it holds no reference across a Restart. If the record is
    // not in memory yet, this call is what loads it.
    static std::string MemoryJson() { return RecordJson::ToText(TSaver::Instance().Data()); }
    static fs::path File() { return SaveData::GetFilePath(Case::Key); }
};

using Savers = testing::Types<PlayerDataSaver, CoinDataSaver, ItemDataSaver, SettingDataSaver, CollectionDataSaver>;
// A new saver needs an entry in Savers and its own RecordCase; the general template has no body,
// so without one the tests do not compile.
TYPED_TEST_SUITE(EverySaverTest, Savers);

TYPED_TEST(EverySaverTest, AFreshInstallGivesTheDefaultsAndWritesNothing) {
    EXPECT_EQ(this->MemoryJson(), TestFixture::Case::NewJson);
    // The record is in memory by now, but Exists speaks of the file, and reading the defaults must
    // not create one.
    EXPECT_FALSE(TypeParam::Instance().Exists());
    EXPECT_FALSE(fs::exists(SaveData::SavePath()));
}

TYPED_TEST(EverySaverTest, SaveWritesTheFileOfTheClassNameAndARestartReadsItBack) {
    TestFixture::Case::Change(TypeParam::Instance().Data());
    TypeParam::Instance().Save();
    EXPECT_EQ(this->File(), SaveData::SavePath() / CryptoUtil::Hash(TestFixture::Case::Key));
    // Opens the file with CryptoUtil directly, so a fault shared by the saver's own save and load
    // cannot hide.
    EXPECT_EQ(this->Open(this->File()), TestFixture::Case::ChangedJson);
    EXPECT_TRUE(this->log.Contains("Save success. path=" + this->File().string()));

    this->Restart();
    EXPECT_EQ(this->MemoryJson(), TestFixture::Case::ChangedJson);
}

TYPED_TEST(EverySaverTest, DeleteRemovesTheFileAndTheNextAccessStartsAnew) {
    TestFixture::Case::Change(TypeParam::Instance().Data());
    TypeParam::Instance().Save();
    // Changed again after the save, so memory and file both hold something. If Delete removed the
    // file alone, the next read would still give the changed record.
    TestFixture::Case::Change(TypeParam::Instance().Data());
    TypeParam::Instance().Delete();
    EXPECT_FALSE(TypeParam::Instance().Exists());
    EXPECT_EQ(this->MemoryJson(), TestFixture::Case::NewJson);
}

TYPED_TEST(EverySaverTest, ADamagedFileIsSetAsideAndTheRecordStartsAnew) {
    const std::string good = this->Seal(TestFixture::Case::ChangedJson);
    // The shortened file no longer ends at a block boundary, while the 80 equal bytes have a valid
    // length, an IV and four blocks, but no meaning. The 1e400 text names a field of each of the
    // five records, so it is out of range for whichever saver reads it. The deep nesting must be
    // refused as damage, not followed until the stack runs out.
    const std::string damaged[] = {
        this->Seal(TestFixture::Case::ChangedJson, "AnotherPasswordOf32Characters!!!"),
        good.substr(0, good.size() - 5),
        std::string(80, '\x17'),
        // Readable JSON that no record can hold: a number beyond the range of a double, nesting without end.
        this->Seal(R"({"Level":1e400,"Coin":1e400,"Haptics":1e400,"ItemHintNum":1e400,"_vehicleList":1e400})"),
        this->Seal(std::string(100000, '[') + std::string(100000, ']')),
    };
    const std::string name = this->File().filename().string();
    for (const std::string& bytes : damaged) {
        // Clears the copy kept in the previous round, so that the count of one below belongs to
        // this round. The names are collected before the first removal, so deleting does not
        // disturb a running directory scan.
        for (const fs::path& old : this->SaveFolderFiles(name + ".damaged-")) fs::remove(old);
        this->WriteBytes(this->File(), bytes);
        // Comes after the write, because a saver that has already loaded would never look at the
        // new bytes.
        this->Restart();
        this->log.Clear();

        EXPECT_EQ(this->MemoryJson(), TestFixture::Case::NewJson);
        const auto errors = this->log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0],
                    HasSubstr(std::string("The save file of ") + TestFixture::Case::Key +
                              " is damaged and was set aside; the record starts anew. path=" + this->File().string()));
        const auto kept = this->SaveFolderFiles(name + ".damaged-");
        ASSERT_EQ(kept.size(), 1u);
        // The file is moved aside byte for byte, so nothing that might still be recovered is lost.
        EXPECT_EQ(this->ReadBytes(kept[0]), bytes);
        EXPECT_FALSE(fs::exists(this->File()));

        // Playing on saves a good file again.
        TypeParam::Instance().Save();
        this->Restart();
        this->log.Clear();
        EXPECT_EQ(this->MemoryJson(), TestFixture::Case::NewJson);
        // The second start finds the newly saved file in order and has nothing to report.
        EXPECT_TRUE(this->log.Lines(LogLevel::Error).empty());
    }
}

class PlayerDataSaverTest : public SaveFilesTest {
protected:
    // Goes through Instance() each time, because a reference kept by a test would not survive
    // Restart.
    static PlayerData& Data() { return PlayerDataSaver::Instance().Data(); }
    static fs::path File() { return SaveData::GetFilePath("PlayerData"); }
};

TEST_F(PlayerDataSaverTest, OneSaverAndOneRecordPerRun) {
    EXPECT_EQ(&PlayerDataSaver::Instance(), &PlayerDataSaver::Instance());
    EXPECT_EQ(&Data(), &Data());
    Data().Level = 9;  // changed in memory, never saved
    Restart();
    EXPECT_EQ(Data().Level, 1);
}

TEST_F(PlayerDataSaverTest, AFileThatCannotBeReadRaisesAndTheNextAccessTriesAgain) {
    // A folder in the file's place makes reading fail, which is not the same as damaged content.
    // Starting anew here would let the next save overwrite progress that was only out of reach for
    // a moment.
    fs::create_directories(File() / "in-the-way");
    EXPECT_THROW(Data(), fs::filesystem_error);
    fs::remove_all(File());
    // The failed load left no record behind, so this access loads again, finds no file and gives
    // the default.
    EXPECT_EQ(Data().Level, 1);
}

TEST_F(PlayerDataSaverTest, AFailedSaveIsLoggedAsAWarningAndTheChangesStayInMemory) {
    // The record has to be loaded before the path is blocked; afterwards Data() itself would
    // raise.
    Data().Level = 7;
    fs::create_directories(File() / "in-the-way");
    log.Clear();
    EXPECT_NO_THROW(PlayerDataSaver::Instance().Save());
    const auto& entries = log.Entries();
    // Two errors come from SaveData, the write and its cause, and then one warning from the saver,
    // which catches the exception.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Text, "Failed to write file. path=" + File().string());
    EXPECT_EQ(entries[1].Level, LogLevel::Error);
    EXPECT_EQ(entries[2].Level, LogLevel::Warning);
    EXPECT_EQ(entries[2].Text, "Save failed.IOException");
    EXPECT_EQ(Data().Level, 7);
}

// A save that fails while the game runs is tried again by itself, at growing intervals, until the disk takes it;
// the game never stops for it.
TEST_F(PlayerDataSaverTest, AFailedSaveIsTriedAgainUntilItGoesThrough) {
    Data().Level = 7;
    fs::create_directories(File() / "in-the-way");
    PlayerDataSaver::Instance().Save();
    // The failed save has queued a retry under the record's key; from here on the test only lets
    // time pass.
    EXPECT_TRUE(SaveRetry::IsPending("PlayerData"));

    log.Clear();
    // The small margin carries the run past the moment the retry falls due, so it does not depend
    // on where the last frame lands.
    driver.RunFor(SaveRetry::FirstDelay + 0.05);
    EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{"Save failed.IOException"});  // tried once more

    // The disk is back; the next try (twice the wait) writes what the player has now.
    fs::remove_all(File());
    // The retry saves the record as it is when it runs, so 8 must reach the disk and not the 7
    // that failed.
    Data().Level = 8;
    log.Clear();
    // After the second failure the wait is twice FirstDelay. One FirstDelay is therefore too
    // early, and the next one, with its margin, is enough.
    driver.RunFor(SaveRetry::FirstDelay);
    EXPECT_FALSE(fs::exists(File()));  // not due yet
    driver.RunFor(SaveRetry::FirstDelay + 0.05);
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    EXPECT_FALSE(SaveRetry::IsPending("PlayerData"));
    Restart();
    EXPECT_EQ(Data().Level, 8);
}

TEST_F(PlayerDataSaverTest, AFailedDeleteIsLoggedAsAWarningAndTheRecordStays) {
    Data().Level = 7;
    // A folder with something in it cannot be removed as a file can, so the deletion fails.
    fs::create_directories(File() / "in-the-way");
    PlayerDataSaver::Instance().Delete();
    EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{"Delete failed.IOException"});
    // The memory is kept along with the file; dropping it alone would leave the two out of step.
    EXPECT_EQ(Data().Level, 7);
}

TEST_F(PlayerDataSaverTest, ACrashBeforeTheReplaceLeavesTheLastSaveReadable) {
    Data().Level = 5;
    PlayerDataSaver::Instance().Save();
    // The next save got as far as its temporary file.
    WriteBytes(File().string() + ".tmp", Seal(R"({"Level":6})"));
    // The restart reads the save itself and ignores the temporary file, so the level is 5 and not
    // 6. The next save then replaces that leftover.
    Restart();
    EXPECT_EQ(Data().Level, 5);
    Data().Level = 6;
    PlayerDataSaver::Instance().Save();
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
    Restart();
    EXPECT_EQ(Data().Level, 6);
}

TEST_F(PlayerDataSaverTest, AFileLackingKeysKeepsTheirDefaults) {
    WriteBytes(File(), Seal(R"({"NoAds":true,"Level":3})"));
    // Level 3 and NoAds come from the file, the other four values are defaults. A save written
    // before a field was added can therefore still be loaded.
    EXPECT_EQ(Data(), (PlayerData{3, 0, true, 1, 0, false}));
}

TEST(CollectionData, KindsAndGroupsAreHeldOnce) {
    CollectionData book;
    book.AddVehicleData({"Cola", 1, 0, false});
    book.AddVehicleData({"Jam", 2, 0, false});
    // The second "Cola" is ignored, not merged: the first entry keeps its count of 1.
    book.AddVehicleData({"Cola", 9, 9, true});
    book.SetCompleteGroup(3);
    book.SetCompleteGroup(1);
    // Group 3 is already held, and the groups stay in the order they were first added, so the JSON
    // reads [3,1].
    book.SetCompleteGroup(3);

    EXPECT_EQ(book.GetExistingAllVehicleData(),
              (std::vector<CollectionVehicleData>{{"Cola", 1, 0, false}, {"Jam", 2, 0, false}}));
    ASSERT_NE(book.GetVehicleData(Game::InventoryType("Jam")), nullptr);
    EXPECT_EQ(book.GetVehicleData(Game::InventoryType("Jam"))->Count, 2);
    // Names are compared with their case, and a kind that is not held gives a null pointer, which
    // callers must check.
    EXPECT_EQ(book.GetVehicleData(Game::InventoryType("jam")), nullptr);
    EXPECT_TRUE(book.IsCompleteGroup(1));
    EXPECT_FALSE(book.IsCompleteGroup(2));
    EXPECT_EQ(RecordJson::ToText(book),
              R"({"_vehicleList":[{"Type":"Cola","Count":1,"PrevCount":0,"IsCompleted":false},)"
              R"({"Type":"Jam","Count":2,"PrevCount":0,"IsCompleted":false}],"_completeGroupList":[3,1]})");
}

TEST(CollectionData, AListHoldingOneKindTwiceCannotBeIndexed) {
    // Reading the JSON does not look for duplicates; the clash appears once the table by kind is
    // built.
    auto book = RecordJson::FromText<CollectionData>(
        R"({"_vehicleList":[{"Type":"Cola"},{"Type":"Jam"},{"Type":"Cola"}],"_completeGroupList":[]})");
    EXPECT_THROW(book.VehicleTable(), std::runtime_error);
    // "Jam" occurs only once, but its lookup needs the same table. It raises again after the first
    // failure, so no half-built table was kept.
    EXPECT_THROW(book.GetVehicleData(Game::InventoryType("Jam")), std::runtime_error);
}

}  // namespace
