/*
 * Looks up assets by a path below Assets/Resource without an extension, and checks which file
 * answers when the kind asked for does not match or when files share a name. The fixture writes
 * the files first, with Config there both as a text and as a data asset.
 */
#include "Engine/Assets/Resources.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/Assets/PrefabAsset.h"

using namespace Engine;

namespace {

class ResourcesTest : public AssetTests::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Write("Assets/Resource/Localization/LocalizationText.tsv", "key\ten\tja\n");
        Write("Assets/Resource/SDKParameter.asset", R"({"type":"AssetTests.Layout","fields":{"Elements":[{}]}})");
        Write("Assets/Resource/UI/UI_GDPR.prefab", R"({"objects":[{"name":"UI_GDPR"}]})");
        Write("Assets/Resource/Config.txt", "text");
        Write("Assets/Resource/Config.asset", R"({"type":"AssetTests.Layout"})");
    }
};

TEST_F(ResourcesTest, PathsNameFilesUnderTheResourceFolderWithoutTheirExtension) {
    auto table = Resources::Load<TextAsset>("Localization/LocalizationText");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Text(), "key\ten\tja\n");
    EXPECT_EQ(table->Key(), "Assets/Resource/Localization/LocalizationText.tsv");

    // With no kind given, the "type" in the file decides the class of the result.
    auto settings = Resources::Load("SDKParameter");
    ASSERT_TRUE(std::dynamic_pointer_cast<AssetTests::Layout>(settings));
    EXPECT_EQ(std::static_pointer_cast<AssetTests::Layout>(settings)->Elements.size(), 1u);
    // Asked for as another kind: nothing, as a caller that checks the kind expects.
    EXPECT_FALSE(Resources::Load<TextAsset>("SDKParameter"));

    auto dialog = Resources::Load<PrefabAsset>("UI/UI_GDPR");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Instantiate()->Name(), "UI_GDPR");

    // A missing file or folder gives an empty pointer, not an exception.
    EXPECT_FALSE(Resources::Load("Localization/Missing"));
    EXPECT_FALSE(Resources::Load("Nowhere/Missing"));
}

TEST_F(ResourcesTest, OfFilesSharingANameTheFirstOfTheAskedKindIsTaken) {
    // A kind passes over files of other kinds, and the key is empty when none is left.
    EXPECT_EQ(Resources::KeyOf("Config"), "Assets/Resource/Config.asset");
    EXPECT_EQ(Resources::KeyOf<TextAsset>("Config"), "Assets/Resource/Config.txt");
    EXPECT_EQ(Resources::KeyOf<PrefabAsset>("Config"), "");
}

}  // namespace
