/*
 * Checks sprite fields, which a file gives either as the bare key of a picture or as an object
 * with texture, area and pivot. A small component with two sprites is registered in a layer of its
 * own, loaded from a prefab, and compared with the file both as live values and as written JSON.
 * The tests also cover how long the shared texture stays loaded and the error for a key of the
 * wrong kind.
 */
#include "Engine/Assets/SpriteField.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Assets/ObjectFile.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Runtime.h"

using namespace Engine;

namespace {

class Badge : public SceneComponent {
public:
    Sprite Icon;
    Sprite Frame;
    void VisitFields(FieldVisitor& v) override {
        v.Field("Icon", Icon);
        v.Field("Frame", Frame);
    }
};
void RegisterBadge() { ComponentTypes::Add<Badge>("AssetTests.Badge"); }
const RuntimeLayer s_badgeLayer{"AssetTests.Badge", &RegisterBadge};

class SpriteFieldTest : public AssetTests::AssetTest {
protected:
    void InstallLayers() override {
        AssetTest::InstallLayers();
        Runtime::Install(s_badgeLayer);
    }
};

TEST_F(SpriteFieldTest, SpritesComeFromPicturesWholeOrInPart) {
    // The picture is 8 by 4, so the area [4,0,4,4] in the prefab is its right half.
    auto png = ImageFile::EncodePng(Image(8, 4, Rgba8{1, 2, 3, 255}));
    Write("Assets/UI/Atlas.png", std::string(png.begin(), png.end()));
    Write("Assets/UI/Badge.prefab", R"({"objects":[{"name":"Badge","components":[{"type":"AssetTests.Badge",
        "fields":{"Icon":"Assets/UI/Atlas.png",
                  "Frame":{"texture":"Assets/UI/Atlas.png","area":[4,0,4,4],"pivot":[0,0]}}}]}]})");
    auto prefab = AssetStore::LoadNow<PrefabAsset>("Assets/UI/Badge.prefab");
    Ref<Badge> badge = prefab->Instantiate()->GetComponent<Badge>();
    ASSERT_TRUE(badge->Icon.Image);
    // A bare key stands for the whole picture, with the pivot in its middle.
    EXPECT_EQ(badge->Icon.Area, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(badge->Icon.Pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(badge->Frame.Area, (Rect{4, 0, 4, 4}));
    EXPECT_EQ(badge->Frame.Pivot, Vector2(0, 0));
    EXPECT_EQ(badge->Icon.Image, badge->Frame.Image);  // one picture, shared
    // Each sprite is written in the form it was given: the whole picture as a bare key, the part
    // as an object.
    EXPECT_EQ(ObjectFile::Write(prefab->Roots())["objects"][0]["components"][0]["fields"].dump(),
              R"({"Icon":"Assets/UI/Atlas.png","Frame":{"texture":"Assets/UI/Atlas.png","area":[4.0,0.0,4.0,4.0],)"
              R"("pivot":[0.0,0.0]}})");

    // What shows the picture keeps it loaded: the key still gives the same texture after the prefab is gone.
    prefab.reset();
    // The badge belongs to the live copy in the scene, so its sprites still hold the texture here.
    EXPECT_EQ(AssetStore::LoadNow<TextureAsset>("Assets/UI/Atlas.png")->GetTexture(), badge->Icon.Image);
}

TEST_F(SpriteFieldTest, ASpriteOfSomethingElseThanAPictureIsRefused) {
    Write("Assets/UI/Note.txt", "hi");
    Write("Assets/UI/Bad.prefab", R"({"objects":[{"name":"B","components":[{"type":"AssetTests.Badge",
        "fields":{"Icon":"Assets/UI/Note.txt"}}]}]})");
    try {
        AssetStore::LoadNow("Assets/UI/Bad.prefab");
        ADD_FAILURE();
    } catch (const AssetLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("field Icon: Assets/UI/Note.txt is a text, not a texture"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
