// The shipped text table: every key the game and its screens ask for, in English and Japanese, in a form the
// table reader takes as it is, and drawable with the game's fonts.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Render/FontSet.h"
#include "Engine/Render/TextLayout.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "_Game/Support/GameTest.h"

namespace {

using QuillfenTeamKo7::LocalizationManager;

// Reads in binary so that carriage returns reach the line-ending check unchanged. A file that
// can't be opened gives an empty string, which is why callers test for emptiness.
std::string ReadFile(const std::string& key) {
    std::ifstream in(Engine::AssetKeys::FileOf(key), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every key a TextLocalizer of a shipped screen names.
std::set<std::string> ScreenKeys() {
    std::set<std::string> keys;
    // Captures only non-empty keys of capitals, digits and underscores; a key used on several
    // screens is kept once by the set.
    const std::regex key("\"_key\":\\s*\"([A-Z0-9_]+)\"");
    for (const char* name : {"UIResult", "UISetting", "UIStockFull", "UILoading", "UIGlobalToast", "UIHeader",
                             "UITutorial", "UIConfetti"}) {
        const std::string text = ReadFile(std::string("Assets/_Game/UI/Prefabs/") + name + ".prefab");
        EXPECT_FALSE(text.empty()) << name;
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
    }
    return keys;
}

class LocalizationContentTest : public GameTest {};

TEST_F(LocalizationContentTest, EveryKeyIsThereInBothLanguagesAndDrawable) {
    const std::string text = ReadFile("Assets/Resource/Localization/LocalizationText.tsv");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos) << "rows end with a line feed only";
    // The header must match in full, tabs included, since the language columns are named there.
    EXPECT_EQ(text.substr(0, text.find('\n')), "key\ten\tja");

    std::set<std::string> keys = ScreenKeys();
    // Guards against a pattern that has stopped matching the prefabs, which would leave the loops
    // below with almost nothing to check.
    EXPECT_GE(keys.size(), 10u);
    // These keys are added by hand so that they are checked even if no scanned prefab names them.
    for (const char* code : {"LEVEL", "TUTORIAL_TAP", "TUTORIAL_GOAL", "TOAST_AD_NOT_READY"}) keys.insert(code);

    Engine::FontSet& fonts = Engine::FontSet::Default();
    ASSERT_FALSE(fonts.Empty());
    for (const char* language : {"en", "ja"}) {
        // Cleared for each language, so that any entry found after Parse comes from parsing this
        // column.
        log.Clear();
        const auto table = LocalizationManager::Parse(text, language);
        EXPECT_TRUE(log.Entries().empty()) << language;
        for (const std::string& key : keys) {
            auto it = table.find(key);
            ASSERT_NE(it, table.end()) << key << " in " << language;
            EXPECT_FALSE(it->second.empty()) << key << " in " << language;
            // The text is checked by code point rather than by byte, as one Japanese character
            // takes several bytes in UTF-8.
            for (char32_t c : Engine::TextLayout::DecodeUtf8(it->second)) {
                const auto resolved = fonts.Resolve(c);
                // Stops the test on a negative index before it is used to pick a font on the next
                // line.
                ASSERT_GE(resolved.FontIndex, 0);
                // Glyph index 0 is the font's missing-glyph slot, so a resolved font alone does
                // not prove that the character can be drawn.
                EXPECT_NE(fonts.At(resolved.FontIndex).GlyphIndex(c), 0)
                    << key << " in " << language << ": no glyph for U+" << std::hex << static_cast<int>(c);
            }
        }
        // The level label takes the number once, and nothing else in braces.
        const std::string& level = table.at("LEVEL");
        // Together the two checks leave {0} as the only placeholder: "Level {0}" passes, while
        // "{0} of {1}" has two opening braces and fails.
        EXPECT_EQ(std::count(level.begin(), level.end(), '{'), 1) << language;
        EXPECT_NE(level.find("{0}"), std::string::npos) << language;
    }
}

TEST_F(LocalizationContentTest, TheScreensOwnMarksAreDrawable) {
    // Stars, the gear, the cross and the other marks written straight into the screens.
    Engine::FontSet& fonts = Engine::FontSet::Default();
    // Takes the text written directly in the prefab, whereas the test above covers text looked up
    // by key.
    const std::regex label("\"_text\":\\s*\"([^\"]*)\"");
    int marks = 0;
    for (const char* name :
         {"UIResult", "UISetting", "UIStockFull", "UILoading", "UIGlobalToast", "UIHeader", "UITutorial"}) {
        const std::string text = ReadFile(std::string("Assets/_Game/UI/Prefabs/") + name + ".prefab");
        for (std::sregex_iterator it(text.begin(), text.end(), label), end; it != end; ++it) {
            for (char32_t c : Engine::TextLayout::DecodeUtf8((*it)[1].str())) {
                const auto resolved = fonts.Resolve(c);
                ASSERT_GE(resolved.FontIndex, 0);
                EXPECT_NE(fonts.At(resolved.FontIndex).GlyphIndex(c), 0)
                    << name << ": no glyph for U+" << std::hex << static_cast<int>(c);
                // The comparison adds 1 for each code point above U+2000: a star at U+2605 counts,
                // plain letters do not. Repeats count again.
                marks += c > 0x2000;
            }
        }
    }
    // Shows that the scan really met such marks; without it, prefabs that were not found or no
    // longer match would pass unnoticed.
    EXPECT_GT(marks, 5);
}

}  // namespace
