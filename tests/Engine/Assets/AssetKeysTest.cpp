/*
 * Feeds good and bad strings to the checks for keys, key patterns and resource paths. The tables
 * pair each input with a piece of the message it should cause, so an input refused for the wrong
 * reason fails as well.
 */
#include "Engine/Assets/AssetKeys.h"

#include <string>

#include <gtest/gtest.h>

#include "Engine/Assets/AssetKeyError.h"

using namespace Engine;

namespace {

TEST(AssetKeysTest, KeysThatCouldLeaveTheContentFolderAreRefused) {
    struct Case {
        // A std::string because the last row has a NUL in its middle. Its length is given as 17,
        // which is 12 characters, the NUL and 4 more, so the part behind the NUL reaches the check
        // too.
        std::string key;
        const char* problem;  // empty: accepted
    } cases[] = {
        {"Assets/_Game/Levels/Data/7.txt", ""},
        {"Assets/_Game/Inventory/Prefabs/Apple.prefab", ""},
        {"Assets/_Game/Levels/Data", ""},
        {"Assets/a..b.txt", ""},  // dots inside a name are no step
        {"Assets/../secret.txt", "it has a \"..\" step"},
        {"Assets/_Game/../../etc/passwd", "it has a \"..\" step"},
        {"Assets/_Game/..", "it has a \"..\" step"},
        {"Assets/./x.txt", "it has a \".\" step"},
        {"Assets/_Game\\..\\x.txt", "it holds a backslash"},
        {"Assets//etc/passwd", "it is an absolute path"},  // joined to the folder it would be /etc/passwd
        {"Assets/_Game//x.txt", "it holds an empty step"},
        {"Assets/_Game/", "it ends in \"/\""},
        {"Assets/", "it names nothing"},
        {"/etc/passwd", "it is an absolute path"},
        {"C:/Windows/x", "it is an absolute path"},
        {"_Game/Levels/Data/7.txt", "keys start with \"Assets/\""},
        {"", "keys start with \"Assets/\""},
        {std::string("Assets/x.txt\0../y", 17), "it holds a control character"},
    };
    for (const auto& c : cases) {
        if (!*c.problem) {
            EXPECT_NO_THROW(AssetKeys::Validate(c.key)) << c.key;
            continue;
        }
        try {
            AssetKeys::Validate(c.key);
            // Only records the failure, so the rows after a wrongly accepted key still run.
            ADD_FAILURE() << "accepted " << c.key;
        } catch (const AssetKeyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            // The error must give back the whole key, for the last row including what follows the
            // NUL.
            EXPECT_EQ(e.Text(), c.key);
        }
    }
}

TEST(AssetKeysTest, ContentNamesGoIntoKeyPatternsOnlyWhenTheyStayOneName) {
    const char* pattern = "Assets/_Game/Inventory/Prefabs/{0}.prefab";
    EXPECT_EQ(AssetKeys::Format(pattern, "Apple"), "Assets/_Game/Inventory/Prefabs/Apple.prefab");
    // The value may also be a number: 7 takes the place of {0} and the key ends in 7.txt.
    EXPECT_EQ(AssetKeys::Format("Assets/_Game/Levels/Data/{0}.txt", 7), "Assets/_Game/Levels/Data/7.txt");
    struct Case {
        std::string name;
        const char* problem;
    } cases[] = {
        {"../../Secret", "it holds a \"/\""},
        {"..", "it holds \"..\""},
        {"a\\b", "it holds a backslash"},
        {"", "it is empty"},
        {std::string("Ap\0ple", 6), "it holds a control character"},
    };
    for (const auto& c : cases) {
        try {
            AssetKeys::Format(pattern, c.name);
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const AssetKeyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // The name is fine here. The pattern is at fault, as it asks for {1} while only one value is
    // given.
    EXPECT_THROW(AssetKeys::Format("Assets/{1}.txt", "x"), AssetKeyError);
}

TEST(AssetKeysTest, ResourcePathsAreCheckedLikeKeys) {
    EXPECT_NO_THROW(AssetKeys::ValidateResourcePath("Localization/LocalizationText"));
    EXPECT_NO_THROW(AssetKeys::ValidateResourcePath("SDKParameter"));
    // Resource paths have no "Assets/" in front, yet a step upwards or an absolute start is
    // refused just as in a key.
    EXPECT_THROW(AssetKeys::ValidateResourcePath("../Settings"), AssetKeyError);
    EXPECT_THROW(AssetKeys::ValidateResourcePath("/UI/UI_GDPR"), AssetKeyError);
}

}  // namespace
