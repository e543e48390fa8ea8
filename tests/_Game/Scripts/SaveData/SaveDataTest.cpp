/*
 * Follows a record to the disk and back: VisitFields turns it into compact JSON, the JSON is
 * sealed under the build's password, and the bytes reach a file named by the hash of the key by
 * way of a temporary file. A missing file gives the caller's default, damaged content raises
 * DamagedSaveFileError and stays in place, and a failed write is logged and raised. Restart
 * forgets what is held in memory but keeps the files, so a load after it shows what really reached
 * the disk.
 */
#include "_Game/Scripts/SaveData/SaveData.h"

#include "SaveFilesTest.h"
#include "Services/Android/AndroidBridge.h"
#include "Services/Android/RecordingAndroidBridge.h"
#include "_Game/Scripts/SaveData/DamagedSaveFileError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Game::SaveData::DamagedSaveFileError;

// The order of the calls in VisitFields is the order of the keys in the saved JSON, which the
// tests compare as exact text.
struct Note {
    std::string S;
    int N = 0;
    template <class V>
    void VisitFields(V& v) {
        v("S", S);
        v("N", N);
    }
    bool operator==(const Note&) const = default;
};

// With its one string field the JSON is the value plus the 8 bytes of {"S":""}, which makes file
// sizes easy to predict.
struct Text {
    std::string S;
    template <class V>
    void VisitFields(V& v) {
        v("S", S);
    }
};

using SaveDataTest = SaveFilesTest;

TEST_F(SaveDataTest, FilesLiveInTheSaveFolderNamedByTheHashOfTheKey) {
    // weakly_canonical resolves links in the test folder's path and accepts a path whose end does
    // not exist yet.
    EXPECT_EQ(SaveData::DataDirectory(), fs::weakly_canonical(dataDir));
    EXPECT_EQ(SaveData::SavePath(), fs::weakly_canonical(dataDir) / "savedata");
    EXPECT_EQ(SaveData::GetFilePath("PlayerData"),
              SaveData::SavePath() / "9be991c8255c0f0bd0fd7e95b5cbe3363ae996d41dec39643e38b3d311c99819");
}

TEST_F(SaveDataTest, ASaveHoldsTheCompactJsonAndLoadsBack) {
    const Note note{"box \"7\"", -3};
    SaveData::Save("Note", note);
    const fs::path file = SaveData::GetFilePath("Note");
    EXPECT_EQ(Open(file), R"({"S":"box \"7\"","N":-3})");
    EXPECT_TRUE(SaveData::Exists("Note"));
    EXPECT_EQ(SaveData::Load("Note", Note{}), note);
    // One line in total: neither Exists nor Load adds to the log.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Save success. path=" + file.string()});
    EXPECT_EQ(SaveFolderFiles(), std::vector<fs::path>{file});  // no temporary file left
}

TEST_F(SaveDataTest, FileSizeIsTheIvPlusThePaddedText) {
    struct Case {
        std::string Value;
        std::size_t JsonBytes;
        std::size_t FileBytes;
    };
    // Seven letters make 15 bytes of JSON, padded to 16, plus the IV: 32. Eight letters make 16
    // bytes, which take a whole extra block of padding: 16 + 32 = 48.
    const Case cases[] = {{"", 8, 32},
                          {"abcdefg", 15, 32},
                          {"abcdefgh", 16, 48},
                          {"abcdefghijklmnopqrstuvw", 31, 48},
                          {"abcdefghijklmnopqrstuvwx", 32, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const Text text{c.Value};
        // Checked first, so that a wrong file size points to the sealing and not to the JSON.
        ASSERT_EQ(Engine::RecordJson::ToText(text).size(), c.JsonBytes);
        SaveData::Save("Text", text);
        EXPECT_EQ(fs::file_size(SaveData::GetFilePath("Text")), c.FileBytes);
    }
}

TEST_F(SaveDataTest, TwoSavesOfOneRecordDifferButLoadAlike) {
    const Note note{"same", 1};
    SaveData::Save("Note", note);
    const std::string first = ReadBytes(SaveData::GetFilePath("Note"));
    SaveData::Save("Note", note);
    const std::string second = ReadBytes(SaveData::GetFilePath("Note"));
    // Each save is sealed with a new IV, so equal records cannot be recognised by comparing files.
    EXPECT_NE(first, second);
    EXPECT_EQ(SaveData::Load("Note", Note{}), note);
}

TEST_F(SaveDataTest, LoadWithoutAFileGivesTheDefaultAndCreatesNothing) {
    const Note fallback{"fallback", 42};
    EXPECT_EQ(SaveData::Load("Note", fallback), fallback);
    EXPECT_FALSE(SaveData::Exists("Note"));
    // Looking for a save must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(SaveData::SavePath()));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveDataTest, FieldsOutOfOrderLoadAndAreSavedBackInOrder) {
    // Keys are matched by name and the unknown "Extra" is skipped; saving the record again drops
    // it for good.
    WriteBytes(SaveData::GetFilePath("Note"), Seal(R"({"Extra":true,"N":5,"S":"x"})"));
    const Note note = SaveData::Load("Note", Note{});
    EXPECT_EQ(note, (Note{"x", 5}));
    SaveData::Save("Note", note);
    EXPECT_EQ(Open(SaveData::GetFilePath("Note")), R"({"S":"x","N":5})");
}

TEST_F(SaveDataTest, ATemporaryFileLeftByACrashNeverHidesTheSave) {
    const fs::path file = SaveData::GetFilePath("Note");
    const fs::path temp = file.string() + ".tmp";
    SaveData::Save("Note", Note{"old", 1});

    // The game stopped after writing the next save's temporary file, before it replaced the save.
    WriteBytes(temp, Seal(R"({"S":"new","N":2})"));
    // Without a restart the load could not stand for what a new run of the game finds.
    Restart();
    EXPECT_EQ(SaveData::Load("Note", Note{}), (Note{"old", 1}));

    // A half-written one does no harm either, and the next save overwrites and removes it.
    WriteBytes(temp, "half");
    SaveData::Save("Note", Note{"next", 3});
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(SaveData::Load("Note", Note{}), (Note{"next", 3}));

    // A crash during the very first save leaves no save: the record is new.
    WriteBytes(SaveData::GetFilePath("Other") += ".tmp", Seal(R"({"S":"lost","N":9})"));
    EXPECT_EQ(SaveData::Load("Other", Note{}), Note{});
}

TEST_F(SaveDataTest, AFailedWriteLogsTwoErrorsRaisesAndLeavesNoTemporaryFile) {
    const fs::path file = SaveData::GetFilePath("Note");
    // The temporary file can still be written beside the folder, but renaming it over the folder
    // fails. The failure thus comes at the last step, when there is a temporary file to clean up.
    fs::create_directories(file / "blocker");  // the save's place is taken by a folder
    EXPECT_THROW(SaveData::Save("Note", Note{}), fs::filesystem_error);
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Failed to write file. path=" + file.string());
    EXPECT_THAT(errors[1], testing::HasSubstr("rename"));
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SaveDataTest, ARecordThatCannotBeSealedRaisesWithoutTouchingAnyFile) {
    SaveData::Save("Note", Note{"kept", 1});
    log.Clear();
    Engine::Runtime::Reset();  // the password is gone until the first scene has loaded
    EXPECT_THROW(SaveData::Save("Note", Note{"lost", 2}), std::logic_error);
    // The file exists but cannot be opened without the password. Returning the default here would
    // pass off a kept record as a new one.
    EXPECT_THROW(SaveData::Load("Note", Note{}), std::logic_error);
    EXPECT_TRUE(log.Lines().empty());

    // Runs the work that waits for the first scene, which installs the password again; the record
    // saved before is still intact.
    Engine::Runtime::RunAfterFirstSceneLoaded();
    EXPECT_EQ(SaveData::Load("Note", Note{}), (Note{"kept", 1}));

    const Text broken{"\xC3"};  // a cut UTF-8 sequence cannot be written as JSON
    // The conversion to JSON fails before the write starts, so the last good save survives and no
    // write error is logged.
    EXPECT_THROW(SaveData::Save("Note", broken), Engine::RecordFormatError);
    EXPECT_EQ(SaveData::Load("Note", Note{}), (Note{"kept", 1}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveDataTest, DamagedFilesRaiseOnLoadAndAreLeftAsTheyAre) {
    // The extra key lengthens the JSON to 38 bytes, so the sealed file has 16 + 48 = 64 and the
    // cuts at 32 and 40 both fall inside the ciphertext.
    const std::string good = Seal(R"({"S":"a","N":1,"Padding":"0123456789"})");
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // A wrong password usually shows as bad padding, but about one seal in 256 decrypts to padding
    // that looks right. The JSON reader then has to refuse the text, so both stages must end in
    // the same error.
    const Case cases[] = {
        {"shorter than the iv", good.substr(0, 10)},
        {"cut", good.substr(0, 40)},
        {"cut at a block end", good.substr(0, 32)},
        {"garbage", std::string(64, '\x5A')},
        {"another password", Seal(R"({"S":"a","N":1})", "AnotherPasswordOf32Characters!!!")},
        {"not JSON", Seal("Level=1")},
        {"not an object", Seal(R"([1,2])")},
        {"a field of the wrong kind", Seal(R"({"S":"a","N":"one"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = SaveData::GetFilePath("Note");
        WriteBytes(file, c.Bytes);
        EXPECT_THROW(SaveData::Load("Note", Note{}), DamagedSaveFileError);
        // Loading only reports the damage. Moving the file out of the way is left to the savers,
        // which know what to do with the record.
        EXPECT_EQ(ReadBytes(file), c.Bytes);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveDataTest, DeleteRemovesOneFileAndAMissingOneIsNoError) {
    SaveData::Save("Note", Note{});
    SaveData::Save("Other", Note{});
    SaveData::Delete("Note");
    // The second call finds the file already gone, and "Never" had none; neither may raise.
    SaveData::Delete("Note");
    SaveData::Delete("Never");
    EXPECT_FALSE(SaveData::Exists("Note"));
    EXPECT_TRUE(SaveData::Exists("Other"));
}

TEST_F(SaveDataTest, DeleteAllEmptiesTheSaveFolderAndNeedsNoFolder) {
    SaveData::DeleteAll();  // a fresh install has no save folder
    EXPECT_TRUE(log.Lines().empty());

    SaveData::Save("Note", Note{});
    SaveData::Save("Other", Note{});
    WriteBytes(SaveData::SavePath() / "stray.damaged-20240101-000000", "x");
    // A subfolder is not a save: DeleteAll removes the files beside it, stray ones included, and
    // leaves the folder.
    fs::create_directories(SaveData::SavePath() / "folder");
    log.Clear();
    SaveData::DeleteAll();

    std::vector<std::string> expected = {SaveData::GetFilePath("Note").string(),
                                         SaveData::GetFilePath("Other").string(),
                                         (SaveData::SavePath() / "stray.damaged-20240101-000000").string()};
    // DeleteAll logs the paths in sorted order, and hashed names do not follow the order of their
    // keys.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log.Lines(LogLevel::Info), expected);
    EXPECT_EQ(SaveFolderFiles(), std::vector<fs::path>{SaveData::SavePath() / "folder"});
}

TEST_F(SaveDataTest, TheFilesFolderIsAskedOfTheActivityOnceAndKept) {
    auto phone = std::make_shared<Services::Android::RecordingAndroidBridge>();
    phone->FilesDir = (dataDir / "app-files").string();
    Services::Android::AndroidBridge::SetCurrent(phone);
    // The destructor puts the desktop back even if the test leaves early through an exception, so
    // the recording bridge cannot leak into the next test.
    struct BackToTheDesktop {
        ~BackToTheDesktop() { Services::Android::AndroidBridge::SetCurrent(nullptr); }
    } restore;
    SaveData::Save("Note", Note{"there", 1});
    EXPECT_EQ(SaveData::Load("Note", Note{}), (Note{"there", 1}));
    EXPECT_EQ(SaveData::SavePath(), dataDir / "app-files" / "savedata");
    EXPECT_TRUE(fs::exists(dataDir / "app-files" / "savedata" / CryptoUtil::Hash("Note")));
    // Saving, loading and SavePath all needed the folder, yet the activity was asked once: the
    // path is kept after the first call.
    EXPECT_EQ(phone->Calls(), (std::vector<std::string>{"currentActivity", "getFilesDir"}));

    Services::Android::AndroidBridge::SetCurrent(nullptr);
    // The kept path outlives the change of bridge; the restart drops it, so the folder is looked
    // up afresh on the desktop.
    Restart();  // the desktop's own data folder holds no such save
    EXPECT_FALSE(SaveData::Exists("Note"));
}

}  // namespace
