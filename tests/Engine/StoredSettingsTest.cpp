/*
 * Checks the stored key-value settings against a real prefs.json in the test's data directory.
 * Setters change values in memory, Save writes them to the file, and Restart drops the memory so
 * that the next getter has to load the file again. The damage tests put their own text on disk
 * before restarting, then look at the log, at the copies set aside and at what the next save
 * leaves behind. Loading happens on first use and not during the restart, which is why they can
 * clear the log in between and still catch the load error.
 */
#include "Engine/StoredSettings.h"

#include "Engine/Runtime.h"
#include "Engine/Serialization/SafeFile.h"
#include "Support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::StoredSettings;
using testing::HasSubstr;

class StoredSettingsTest : public EngineTest {
protected:
    // Must match the path the settings use themselves, which the fresh install test checks through
    // FilePath.
    fs::path File() const { return dataDir / "prefs.json"; }
    // What a new run of the game sees: the values in memory are gone, the file stays.
    static void Restart() { Engine::Runtime::Reset(); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // load right after sees the whole text. Binary mode keeps the bytes as given.
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::string ReadFile(const fs::path& path) const { return Engine::SafeFile::ReadAll(path); }

    // Returns a finished list, so callers can remove the files without disturbing a directory walk
    // in progress. What follows the prefix in the name is left open.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) found.push_back(entry.path());
        return found;
    }
};

TEST_F(StoredSettingsTest, FreshInstallGivesDefaultsAndWritesNothing) {
    // Without a given default, a missing number reads as 0 and a missing string as empty.
    EXPECT_EQ(StoredSettings::GetInt("start_count"), 0);
    EXPECT_EQ(StoredSettings::GetInt("start_count", 7), 7);
    EXPECT_EQ(StoredSettings::GetFloat("play_time", 1.5f), 1.5f);
    EXPECT_EQ(StoredSettings::GetString("install_version"), "");
    EXPECT_EQ(StoredSettings::GetString("install_version", "none"), "none");
    EXPECT_FALSE(StoredSettings::HasKey("start_count"));
    // Nothing was set, so there is nothing to write; reading defaults must not create entries or a
    // file.
    StoredSettings::Save();
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(StoredSettings::FilePath(), File());
}

TEST_F(StoredSettingsTest, AKeyKeepsTheTypeItWasLastSetWith) {
    // A key has one type at a time. A getter of another type returns the caller's default and does
    // not convert, and setting the key with a new type replaces the old value.
    StoredSettings::SetInt("k", 3);
    EXPECT_EQ(StoredSettings::GetInt("k", -1), 3);
    EXPECT_EQ(StoredSettings::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(StoredSettings::GetString("k", "d"), "d");

    StoredSettings::SetFloat("k", 2.5f);
    EXPECT_EQ(StoredSettings::GetInt("k", -1), -1);
    EXPECT_EQ(StoredSettings::GetFloat("k", -1.0f), 2.5f);

    StoredSettings::SetString("k", "x");
    EXPECT_EQ(StoredSettings::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(StoredSettings::GetString("k"), "x");
    EXPECT_TRUE(StoredSettings::HasKey("k"));

    // The type survives the file, too.
    StoredSettings::SetInt("whole", 4);
    // 4.0f is a whole number on purpose: it must come back as a float and stay invisible to
    // GetInt, just as the integer stays invisible to GetFloat.
    StoredSettings::SetFloat("fraction", 4.0f);
    StoredSettings::Save();
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("whole"), 4);
    EXPECT_EQ(StoredSettings::GetFloat("whole", -1.0f), -1.0f);
    EXPECT_EQ(StoredSettings::GetFloat("fraction"), 4.0f);
    EXPECT_EQ(StoredSettings::GetInt("fraction", -1), -1);
}

TEST_F(StoredSettingsTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    StoredSettings::SetInt("start_count", 3);
    StoredSettings::SetFloat("play_time", 12.5f);
    StoredSettings::SetString("install_version", "1.0.0");
    StoredSettings::Save();
    // The type of an entry is the section it sits in, which is how it survives the file. The
    // comparison is literal, so section order and spacing matter.
    EXPECT_EQ(ReadFile(File()),
              R"({"Int":{"start_count":3},"Float":{"play_time":12.5},"String":{"install_version":"1.0.0"}})");

    StoredSettings::SetInt("start_count", 4);  // never saved
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("start_count"), 3);
    EXPECT_EQ(StoredSettings::GetFloat("play_time"), 12.5f);
    EXPECT_EQ(StoredSettings::GetString("install_version"), "1.0.0");
}

TEST_F(StoredSettingsTest, UnusualValuesComeBackExactly) {
    // JSON has no number for the infinities or NaN, and RecordJson refuses them in float fields,
    // yet a setting must bring them back.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(floats); ++i) StoredSettings::SetFloat("f" + std::to_string(i), floats[i]);
    StoredSettings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    StoredSettings::SetInt("min", std::numeric_limits<int>::min());
    StoredSettings::SetString("text", "日本語 \"quoted\"\n");
    // An empty string is a valid key.
    StoredSettings::SetString("", "empty key");
    StoredSettings::Save();
    Restart();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // 99 is not among the stored values, so a lost entry cannot pass for a stored one.
        const float back = StoredSettings::GetFloat("f" + std::to_string(i), 99.0f);
        EXPECT_EQ(back, floats[i]) << i;
        // Needed for -0.0f, which compares equal to 0.0f.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
    }
    // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct value. A lost entry
    // would read as 0 and fail here.
    EXPECT_TRUE(std::isnan(StoredSettings::GetFloat("nan")));
    EXPECT_EQ(StoredSettings::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(StoredSettings::GetString("text"), "日本語 \"quoted\"\n");
    EXPECT_EQ(StoredSettings::GetString(""), "empty key");
}

TEST_F(StoredSettingsTest, DeletedKeysStayDeletedAfterSaving) {
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetInt("b", 2);
    StoredSettings::SetString("c", "3");
    StoredSettings::Save();
    StoredSettings::DeleteKey("a");
    // Deleting an unknown key does nothing and raises nothing.
    StoredSettings::DeleteKey("missing");
    StoredSettings::Save();
    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    EXPECT_EQ(StoredSettings::GetInt("b"), 2);

    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    // No values are left, but this save still has to reach the file. If it were skipped for having
    // nothing to write, b and c would return after the restart.
    StoredSettings::Save();
    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    EXPECT_FALSE(StoredSettings::HasKey("c"));
}

TEST_F(StoredSettingsTest, ADamagedFileIsSetAsideAndReadAsEmpty) {
    // These texts fail as a whole, for instance by being cut short, not being UTF-8 or having an
    // array at the top. The 1e400 case belongs here although only one entry is wrong, because the
    // number exceeds a double; an integer merely too big for 32 bits costs just its own entry in
    // the next test.
    const char* damaged[] = {
        "", "{\"Int\":{\"start_count\":3", "\xFF\xFE garbage", "[]", R"({"Int":{"start_count":1e400}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Removes the copies of the previous round, so that the count of one below speaks for this
        // text alone.
        for (const fs::path& p : SetAsideFiles()) fs::remove(p);
        WriteFile(text);
        Restart();
        // Has to come before the first getter, which triggers the load and logs the error.
        log.Clear();

        EXPECT_EQ(StoredSettings::GetInt("start_count", -1), -1);
        // ASSERT and not EXPECT, because the next check indexes the first line and needs it to
        // exist.
        ASSERT_EQ(log.Lines(Engine::LogLevel::Error).size(), 1u);
        EXPECT_THAT(log.Lines(Engine::LogLevel::Error)[0],
                    HasSubstr("Stored settings were damaged and have been set aside. path=" + File().string()));
        const auto kept = SetAsideFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(kept[0]), text);
        // The damaged file is moved away, not copied, so its old path is free for the next save.
        EXPECT_FALSE(fs::exists(File()));

        // The game goes on and its next save makes a good file again.
        StoredSettings::SetInt("start_count", 1);
        StoredSettings::Save();
        Restart();
        EXPECT_EQ(StoredSettings::GetInt("start_count"), 1);
    }
}

// One bad entry costs only itself: the install stamps and counters beside it stay, the entry is named in the log,
// a copy of the file as it was is kept, and the next save writes the good entries back.
TEST_F(StoredSettingsTest, ABadEntryIsLeftOutAndTheGoodOnesAreKept) {
    struct Case {
        const char* Text;
        const char* Entry;  // how the log names what was left out
    };
    // Each text keeps total_play_count and install_date intact, so the loop can make the same
    // checks for all of them. A section of the wrong type loses only that section. 4294967296 is
    // 2^32, which would turn into 0 if it were cut to 32 bits, so it must be refused and not
    // narrowed.
    const Case cases[] = {
        {R"({"Int":{"start_count":"3","total_play_count":12},"String":{"install_date":"20240102"}})",
         R"(entry=Int["start_count"]: expected an integer, found a string)"},
        {R"({"Int":{"start_count":3,"total_play_count":12},"Float":{"play_time":true},)"
         R"("String":{"install_date":"20240102"}})",
         R"(entry=Float["play_time"]: a float setting holds a boolean)"},
        {R"({"Int":{"start_count":3,"total_play_count":12},"String":{"install_date":"20240102","install_time":1}})",
         R"(entry=String["install_time"]: expected a string, found an integer)"},
        {R"({"Int":{"start_count":3,"total_play_count":12},"Float":[],"String":{"install_date":"20240102"}})",
         "entry=the section Float is an array, not an object"},
        {R"({"Int":{"start_count":3,"total_play_count":12,"big":4294967296},"String":{"install_date":"20240102"}})",
         R"(entry=Int["big"]: the value 4294967296 is out of range of a 32-bit integer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        for (const fs::path& p : SetAsideFiles()) fs::remove(p);
        WriteFile(c.Text);
        Restart();
        log.Clear();

        EXPECT_EQ(StoredSettings::GetInt("total_play_count", -1), 12);
        EXPECT_EQ(StoredSettings::GetString("install_date"), "20240102");
        const auto errors = log.Lines(Engine::LogLevel::Error);
        // One bad entry gives one line, and reading a second setting does not load or log again.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("A stored setting was damaged and is left out; the others are kept. path=" +
                                         File().string()));
        EXPECT_THAT(errors[0], HasSubstr(c.Entry));
        const auto kept = SetAsideFiles();
        ASSERT_EQ(kept.size(), 1u);
        // The log line names the copy, so the original text can be found from the log alone.
        EXPECT_THAT(errors[0], HasSubstr("kept=" + kept[0].string()));
        EXPECT_EQ(ReadFile(kept[0]), c.Text);
        EXPECT_EQ(ReadFile(File()), c.Text);  // untouched until the game saves

        // No setter has run since the load, yet this save must rewrite the file without the bad
        // entry. Otherwise the load after the restart would log the same error again.
        StoredSettings::Save();
        Restart();
        log.Clear();
        EXPECT_EQ(StoredSettings::GetInt("total_play_count", -1), 12);
        EXPECT_EQ(StoredSettings::GetString("install_date"), "20240102");
        EXPECT_TRUE(log.Lines(Engine::LogLevel::Error).empty());
    }
}

TEST_F(StoredSettingsTest, AFailedSaveIsLoggedAndKeepsTheChangesPending) {
    fs::create_directory(File());  // a folder where the file should go makes the replace fail
    StoredSettings::SetInt("start_count", 5);
    StoredSettings::Save();
    // Contains compares whole lines and allows others beside the match, so further errors in the
    // log do not matter here.
    EXPECT_THAT(log.Lines(Engine::LogLevel::Error),
                testing::Contains("Failed to write stored settings. path=" + File().string()));
    // The temporary file must be cleaned up even when it could not replace the target.
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
    EXPECT_EQ(StoredSettings::GetInt("start_count"), 5);

    // Removes the folder, which works because it is empty.
    fs::remove(File());
    // Nothing is set again before this save, so it writes the value only if the failed one left
    // the change pending.
    StoredSettings::Save();
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("start_count"), 5);
}

TEST_F(StoredSettingsTest, ATemporaryFileLeftByACrashIsIgnoredAndReplaced) {
    StoredSettings::SetInt("start_count", 2);
    StoredSettings::Save();
    // Stands for a write that stopped halfway. Only prefs.json may be loaded, so the 2 saved
    // before must still be read.
    std::ofstream(File().string() + ".tmp", std::ios::binary) << "{\"Int\":{\"start_";
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("start_count"), 2);
    StoredSettings::SetInt("start_count", 3);
    StoredSettings::Save();
    // The save reuses the temporary name and moves the file into place, so the stale one is gone
    // afterwards.
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("start_count"), 3);
}

}  // namespace
