/*
 * Covers how the localization table is parsed, loaded and looked up. Parse is tested directly on
 * strings; the other tests write a table file into a private assets folder and go through the
 * shared manager, which loads the table on the first lookup or over several frames after
 * Initialize. The device language chooses the column, and problems show up as log lines and empty
 * texts instead of exceptions. Language and assets folder are static engine state, so they are set
 * before the first lookup and put back in TearDown.
 */
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenText.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/TextLocalizer.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

namespace {

using Engine::LogLevel;
using QuillfenTeamKo7::LocalizationManager;
using Table = LocalizationManager::Table;

// A content folder of its own holding the table (or not), and the device language the test asks for.
class LocalizationManagerTest : public KitTest {
protected:
    // The assets folder starts without a table. A test that wants one calls WriteTable, and the
    // missing-table tests just leave that out.
    void SetUp() override {
        KitTest::SetUp();
        Engine::Application::SetAssetsDirectory(dataDir / "Assets");
        std::filesystem::create_directories(dataDir / "Assets");
    }
    void TearDown() override {
        Engine::Application::SetAssetsDirectory({});
        Engine::Application::SetSystemLanguage("");
        KitTest::TearDown();
    }
    // Puts the table where the manager's asset key resolves to, replacing an earlier one. The
    // stream is a temporary, so the file is closed and complete when this returns.
    void WriteTable(const std::string& text) {
        const auto file = Engine::AssetKeys::FileOf("Assets/Resource/Localization/LocalizationText.tsv");
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends exactly as given on every platform.
        std::ofstream(file, std::ios::binary) << text;
    }
    static LocalizationManager& Manager() { return LocalizationManager::Instance(); }
};

struct ParseCase {
    const char* Name;
    std::string Text;
    const char* Language;
    Table Expected;
    // Complete lists: an empty one means that nothing may be logged at that level.
    std::vector<std::string> Warnings;
    std::vector<std::string> Errors;
};

TEST_F(LocalizationManagerTest, ParsesTheTableAsWritten) {
    const std::string table = "key\ten\tja\nHELLO\tHello\tこんにちは\nBYE\tBye\tさようなら\n";
    // Each row is traced from raw text to map. For the quotes, only the outermost pair of a row
    // goes, so "A", tab, "B" becomes the key A" and the text "B. For short rows, the Japanese
    // column of A is absent and gives an empty text, while the row with an empty key and the blank
    // line add no entry. A header of one cell has no text column, so the result is an empty table
    // and an error.
    const std::vector<ParseCase> cases = {
        {"english column", table, "en", {{"HELLO", "Hello"}, {"BYE", "Bye"}}, {}, {}},
        {"japanese column", table, "ja", {{"HELLO", "こんにちは"}, {"BYE", "さようなら"}}, {}, {}},
        {"unknown code falls back to column 1",
         table,
         "fr",
         {{"HELLO", "Hello"}, {"BYE", "Bye"}},
         {"Language not found.language=fr"},
         {}},
        // Only cell 0 matches: the key column is never a language, so column 1 (Japanese here) is used.
        {"code in the key column",
         "en\tja\nHELLO\tこんにちは\n",
         "en",
         {{"HELLO", "こんにちは"}},
         {"Language not found.language=en"},
         {}},
        {"one pair of quotes per row",
         "key\ten\n\"HELLO\tHi there\"\n\"A\"\t\"B\"\n",
         "en",
         {{"HELLO", "Hi there"}, {"A\"", "\"B"}},
         {},
         {}},
        {"spaces around key and text", "key\ten\n  HELLO \t  Hi  \n", "en", {{"HELLO", "Hi"}}, {}, {}},
        // Carriage returns stay on every row: trimming takes them off keys and texts, but the header's last
        // code no longer matches, and a quoted row no longer ends with its quote.
        {"carriage return line ends",
         "key\ten\tja\r\nHELLO\tHi\tやあ\r\n\"Q\tquoted\"\r\n",
         "ja",
         {{"HELLO", "Hi"}, {"\"Q", "quoted\""}},
         {"Language not found.language=ja"},
         {}},
        {"a later row wins", "key\ten\nA\tfirst\nA\tsecond\n", "en", {{"A", "second"}}, {}, {}},
        {"short rows and empty keys", "key\ten\tja\nA\tonly english\n\tno key\tなし\n\n", "ja", {{"A", ""}}, {}, {}},
        {"empty cells kept", "key\ten\tja\nA\t\tあ\n", "ja", {{"A", "あ"}}, {}, {}},
        {"header of one cell", "key\nA\tB\n", "en", {}, {}, {"Invalid localization format"}},
        {"empty text", "", "en", {}, {}, {"Invalid localization format"}},
    };
    for (const auto& c : cases) {
        // The fixture's log gathers lines across rows, so it is emptied before each parse.
        log.Clear();
        EXPECT_EQ(LocalizationManager::Parse(c.Text, c.Language), c.Expected) << c.Name;
        EXPECT_EQ(log.Lines(LogLevel::Warning), c.Warnings) << c.Name;
        EXPECT_EQ(log.Lines(LogLevel::Error), c.Errors) << c.Name;
    }
}

TEST_F(LocalizationManagerTest, TheDeviceLanguagePicksTheColumn) {
    // A region suffix is ignored ("ja_JP" gives "ja"), and languages that are not supported end up
    // as "en".
    const std::vector<std::pair<const char*, const char*>> cases = {{"en", "en"}, {"ja", "ja"},    {"ja_JP", "ja"},
                                                                    {"fr", "en"}, {"de-DE", "en"}, {"zz", "en"}};
    WriteTable("key\ten\tja\nYES\tYes\tはい\n");
    for (const auto& [device, code] : cases) {
        Engine::Application::SetSystemLanguage(device);
        // A loaded table is kept by the instance, so without a new one the second row would still
        // see the texts of the first.
        LocalizationManager::ResetInstance();
        EXPECT_EQ(Manager().Language(), code) << device;
        EXPECT_EQ(Manager().Get("YES"), std::string(code) == "ja" ? "はい" : "Yes") << device;
    }
}

TEST_F(LocalizationManagerTest, LookupsLoadOnceAndNeverFail) {
    Engine::Application::SetSystemLanguage("en");
    // BLANK has a key but no text. It must be found and return an empty text without a warning,
    // unlike the unknown key NOPE below.
    WriteTable("key\ten\tja\nLEVEL\tLevel {0}\tレベル {0}\nBLANK\t\t\n");
    // An empty key gives an empty text without a warning, but the table is loaded first.
    EXPECT_EQ(Manager().Get(""), "");
    EXPECT_TRUE(Manager().IsLoaded());
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"LocalizationManager is initialized"});
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    log.Clear();
    EXPECT_EQ(Manager().Get("LEVEL"), "Level {0}");
    EXPECT_EQ(Manager().Get("BLANK"), "");
    EXPECT_TRUE(log.Entries().empty()) << "a loaded table is not read again";
    EXPECT_EQ(Manager().Get("NOPE"), "");
    // Asked twice because a miss is not remembered: every lookup of an unknown key warns again.
    EXPECT_EQ(Manager().Get("NOPE"), "");
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"Localize Text not found. key=NOPE", "Localize Text not found. key=NOPE"}));
}

// A single lookup gives two warnings in this order: first the failed load, then the key that the
// resulting empty table does not hold.
TEST_F(LocalizationManagerTest, AMissingTableGivesEmptyTextsWithWarnings) {
    EXPECT_EQ(Manager().Get("LEVEL"), "");
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"Localization file not found. path=Localization/LocalizationText",
                                        "Localize Text not found. key=LEVEL"}));
}

TEST_F(LocalizationManagerTest, TheBackgroundLoadEndsWithTheLanguageAndReplacesTheTable) {
    Engine::Application::SetSystemLanguage("ja");
    WriteTable("key\ten\tja\nA\tone\t一\n");
    // Only starts the load; it finishes during later frames, which is why IsInitialized is still
    // false on the next line.
    Manager().Initialize();
    EXPECT_FALSE(Manager().IsInitialized());
    // A lookup before the background load is done reads the table itself.
    EXPECT_EQ(Manager().Get("A"), "一");
    // Changing the file now makes the two loads distinguishable: the lookup above has read the old
    // text, and the background load, which reads the file in a later frame, must bring the new
    // one.
    WriteTable("key\ten\tja\nA\tone\t壱\n");
    // At most five frames, so a load that never ends fails the ASSERT below and does not hang the
    // test.
    for (int i = 0; i < 5 && !Manager().IsInitialized(); ++i) Step();
    ASSERT_TRUE(Manager().IsInitialized());
    // The background load appends the language to its message; a load caused by a lookup logs the
    // message without it.
    EXPECT_TRUE(log.Contains("LocalizationManager is initialized;ja"));
    // What the background load read replaces the table the lookup had loaded.
    EXPECT_EQ(Manager().Get("A"), "壱");
}

TEST_F(LocalizationManagerTest, TheBackgroundLoadOfAMissingTableWarns) {
    Manager().Initialize();
    for (int i = 0; i < 5 && !Manager().IsInitialized(); ++i) Step();
    ASSERT_TRUE(Manager().IsInitialized());
    // Just the one warning, since no key has been looked up. The manager still counts as
    // initialized, so code waiting for it is not held up by a missing file.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"Localization file not found. path=Localization/LocalizationText"});
    EXPECT_TRUE(log.Contains("LocalizationManager is initialized;en"));
}

// Setting the debug language throws the loaded table away, and the next lookup reads the file
// again. The column still follows the device language, so A stays "one" although the debug
// language is now Japanese.
TEST_F(LocalizationManagerTest, TheDebugLanguageDropsTheTableButNotTheDeviceColumn) {
    Engine::Application::SetSystemLanguage("en");
    WriteTable("key\ten\tja\nA\tone\t一\n");
    EXPECT_EQ(Manager().GetDebugLanguage(), Engine::SystemLanguage::English);
    EXPECT_EQ(Manager().Get("A"), "one");
    Manager().SetDebugLanguage(Engine::SystemLanguage::Japanese);
    EXPECT_EQ(Manager().GetDebugLanguage(), Engine::SystemLanguage::Japanese);
    EXPECT_FALSE(Manager().IsLoaded());
    // Emptied so that the message found below can only come from the reload.
    log.Clear();
    EXPECT_EQ(Manager().Get("A"), "one");
    EXPECT_TRUE(log.Contains("LocalizationManager is initialized"));
}

TEST_F(LocalizationManagerTest, ATextLocalizerFillsEveryLabelOnItsObjectOnce) {
    Engine::Application::SetSystemLanguage("ja");
    WriteTable("key\ten\tja\nTITLE\tSettings\t設定\n");
    // Built as a scene builds it: the key is set before the components are created.
    auto made = Engine::SceneObject::Create("Made");
    // Between BeginBuild and EndBuild the components are added but not yet started. The localizer
    // therefore finds its key and both labels when EndBuild starts them; started at once by
    // AddComponent, it would run before SetKey.
    Engine::SceneObject::BeginBuild();
    auto label = made->AddComponent<Engine::ScreenText>();
    auto world = made->AddComponent<Engine::ScreenText>();
    made->AddComponent<QuillfenTeamKo7::TextLocalizer>()->SetKey("TITLE");
    Engine::SceneObject::EndBuild();
    EXPECT_EQ(label->Text(), "設定");
    EXPECT_EQ(world->Text(), "設定");
    // Nothing updates the labels later.
    label->SetText("changed");
    // A frame passes to show that the localizer does not write its text again over one set by
    // other code.
    Step();
    EXPECT_EQ(label->Text(), "changed");
}

}  // namespace
