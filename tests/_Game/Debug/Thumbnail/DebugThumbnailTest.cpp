// The thumbnail tool on the headless runtime: what it frames, what it shows and where the pictures go. The
// recording renderer stands in for the GPU; the real pictures come from the tools app.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Debug/Thumbnail/DebugThumbnail.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::InventoryWidth;
using Thumbnail::DebugThumbnail;
namespace fs = std::filesystem;

TEST(DebugThumbnailFit, FramesTheItemsWidthOrHeightWhicheverNeedsMore) {
    struct Case {
        InventoryWidth width;
        float height, aspect, size;
    } cases[] = {
        {InventoryWidth::W40, 0.5f, 1, 0.26f},     // horizontal 0.42, vertical 0.52
        {InventoryWidth::W20, 0.1f, 1, 0.125f},    // both at the floor of 0.25
        {InventoryWidth::W60, 0.3f, 0.5f, 0.62f},  // a narrow camera: 0.62 / 0.5 across
        {InventoryWidth::W30, 0.46f, 2, 0.24f},    // a wide one: the height decides
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DebugThumbnail::FitOrthographicSize(c.width, c.height, c.aspect), c.size)
            << static_cast<int>(c.width) << " " << c.height << " " << c.aspect;
}

namespace {

// A private copy of the item content, so the pictures land in a temporary folder.
class DebugThumbnailTest : public GameTest {
protected:
    // The base set-up comes first because the copy is placed under dataDir. Everything Run needs
    // is then in place: the content, the active renderer, a main camera and a label.
    void SetUp() override {
        GameTest::SetUp();
        // Taken before SetAssetsDirectory below changes the answer; asked later, it would name the
        // copy itself.
        const fs::path source = Application::AssetsDirectory() / "_Game" / "Inventory";
        assets = dataDir / "Assets";
        fs::create_directories(assets / "_Game");
        fs::copy(source, assets / "_Game" / "Inventory", fs::copy_options::recursive);
        // Pictures that came along with the copy would satisfy the exists checks without the tool
        // writing anything. With the folder gone, a picture found later was made by the run.
        fs::remove_all(assets / "_Game" / "Inventory" / "Thumbnails");
        Application::SetAssetsDirectory(assets);
        Renderer::SetActive(&renderer);

        auto cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetPosition({0, 0, -4});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetMain(true);
        // The target fixes both the picture size and the aspect: 64 by 48 gives 4 / 3, which the
        // framing check in the first fixture test uses again.
        camera->SetTarget(RenderTexture::Create(64, 48));
        label = SceneObject::Create("Label")->AddComponent<ScreenText>();
    }
    // The renderer is a member of the fixture, so it is taken out of use here, before the fixture
    // and the renderer with it are destroyed.
    void TearDown() override {
        Renderer::SetActive(nullptr);
        Application::SetAssetsDirectory({});
        GameTest::TearDown();
    }

    // Runs the tool over kinds separated by spaces. The wait is bounded at 200, so a tool that
    // hangs comes back unfinished instead of blocking the test; a caller that cares asks
    // IsFinished itself.
    Ref<DebugThumbnail> Run(const std::string& names, bool withName) {
        auto tool = SceneObject::Create("Thumbnails")->AddComponent<DebugThumbnail>();
        tool->SetInventoryListText(names);
        tool->SetLabel(label);
        tool->SetWithName(withName);
        driver.RunUntil([&] { return tool->IsFinished(); }, 200);
        return tool;
    }
    fs::path Picture(const std::string& name) const {
        return assets / "_Game" / "Inventory" / "Thumbnails" / (name + ".png");
    }

    NullRenderer renderer;
    fs::path assets;
    Ref<Camera> camera;
    Ref<ScreenText> label;
};

}  // namespace

// Two kinds in one run show that the stage is cleared between them: a Milk copy left standing
// would still be found by the search for an Inventory at the end.
TEST_F(DebugThumbnailTest, WritesOnePictureOfTheCamerasSizePerKindAndClearsTheStage) {
    auto tool = Run("Milk Cereal", false);
    ASSERT_TRUE(tool->IsFinished());
    for (const char* name : {"Milk", "Cereal"}) {
        SCOPED_TRACE(name);
        auto picture = ImageFile::Load(Picture(name).string());
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->Width(), 64);
        EXPECT_EQ(picture->Height(), 48);
    }
    // The last picture drew the cereal box alone, lit, turned to face the camera, framed for its size.
    const RenderFrame& frame = renderer.LastFrame();
    ASSERT_EQ(frame.Passes.size(), 1u);
    ASSERT_FALSE(frame.Passes[0].Meshes.empty());
    auto cereal = AssetStore::LoadNow<PrefabAsset>("Assets/_Game/Inventory/Prefabs/Cereal.prefab");
    // The height is read from the prefab's own collider, so the checks below follow the content if
    // the box is resized.
    const float height = cereal->Root()->GetComponentInChildren<Collider>(true)->Size().y;
    for (const MeshDraw& mesh : frame.Passes[0].Meshes) {
        EXPECT_EQ(mesh.Surface.Dim, 0.0f);
        // Stood on the camera's axis with its box centred in height.
        const Vector3 at(mesh.World[3]);
        EXPECT_LE(std::abs(at.x), 0.2f);
        // With the box centred on y = 0, a mesh origin inside it lies at most half the height
        // away; 1e-4 allows for float rounding.
        EXPECT_LE(std::abs(at.y), height / 2 + 1e-4f);
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(),
                    DebugThumbnail::FitOrthographicSize(InventoryWidth::W40, height, 64.0f / 48.0f));
    // Each copy goes once its picture is taken.
    EXPECT_FALSE(ComponentRegistry::FindFirst<Game::Inventory>(true));
    // The text is set even when no name is wanted; only the label's active state keeps it out of
    // the picture.
    EXPECT_FALSE(label->Object().ActiveSelf());
    EXPECT_EQ(label->Text(), "Cereal_W40");
}

TEST_F(DebugThumbnailTest, TheLabelNamesTheKindAndItsWidthWhenAsked) {
    Run("Apple", true);
    EXPECT_TRUE(label->Object().ActiveSelf());
    EXPECT_EQ(label->Text(), "Apple_W20");
    EXPECT_TRUE(fs::exists(Picture("Apple")));
}

// A prefab that exists but has no model costs only its own picture: Soda, listed after it, is
// still taken. A kind with no prefab is different and stops the run, as the last test shows.
TEST_F(DebugThumbnailTest, AModelWithoutItsLookIsReportedAndLeftWhileTheRunGoesOn) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Run loads it. The prefab holds just the Inventory component, with width 30 and no
    // model.
    std::ofstream(assets / "_Game" / "Inventory" / "Prefabs" / "Plain.prefab")
        << R"({"objects":[{"name":"Plain","components":[{"type":"Game.Inventory","fields":{"_inventoryWidth":30}}]}]})";
    Run("Plain Soda", false);
    EXPECT_TRUE(log.Contains("InventoryModel is null. Plain"));
    EXPECT_FALSE(fs::exists(Picture("Plain")));
    EXPECT_TRUE(fs::exists(Picture("Soda")));
    auto left = ComponentRegistry::FindFirst<Game::Inventory>(true);
    ASSERT_TRUE(left);
    // The name tells the abandoned copy from a Soda copy that was not cleared away.
    EXPECT_EQ(left->Object().Name(), "Plain");
}

// The unknown kind stands in the middle on purpose: Soda before it shows that finished pictures
// stay, Apple after it shows that later kinds are not reached. The tool still reports itself
// finished.
TEST_F(DebugThumbnailTest, AKindTheContentDoesNotHaveEndsTheRun) {
    auto tool = Run("Soda Nothing Apple", false);
    EXPECT_TRUE(tool->IsFinished());
    EXPECT_TRUE(fs::exists(Picture("Soda")));
    EXPECT_TRUE(log.Contains("No inventory prefab found for Nothing"));
    EXPECT_FALSE(fs::exists(Picture("Apple")));
}
