// The content tools' scene "DebugGallery" drawn in a real (hidden) window: the thumbnails stand in their cells and
// the goal rows in their boxes. Its picture is kept in a temporary folder, or in SHELFPACK_SCREENS_DIR when set
// (docs/screens holds the shipped one).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Engine/ComponentRegistry.h"
#include "Engine/Platform/DesktopRunner.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "GLTestContext.h"
#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Debug/Ko7/DebugKo7Goal.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;

namespace {

class DebugGalleryRenderTest : public GameTest {};

// The screen point of the middle of an object's rectangle on an overlay canvas (window pixels from the top left).
Vector2 MiddleOf(const SceneObject& object) {
    const auto corners = object.GetComponent<LayoutRect>()->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST_F(DebugGalleryRenderTest, TheCellsShowTheirPictures) {
    REQUIRE_GL();
    std::filesystem::path dir = dataDir / "screens";
    if (const char* out = std::getenv("SHELFPACK_SCREENS_DIR"); out && *out) dir = out;
    std::filesystem::create_directories(dir);
    Vector2 apple, emptyWell, goal;
    DesktopRunOptions options;
    options.bHiddenWindow = true;
    options.Frames = 20;
    options.ScreenshotPath = (dir / "debug-gallery.png").string();
    options.Start = [] { SceneManager::LoadNow(std::string(Game::DebugInventory::SceneName)); };
    options.BeforeFrame = [&](int frame) {
        if (frame != 19) return;
        auto gallery = ComponentRegistry::FindFirst<Game::DebugInventory>();
        auto goals = ComponentRegistry::FindFirst<Game::DebugKo7Goal>();
        ASSERT_TRUE(gallery && gallery->IsFinished() && goals && goals->IsFinished());
        apple = MiddleOf(gallery->Cells()[0]->Image()->Object());
        // The well's corner, beside the picture.
        const auto well = gallery->Cells()[0]->Image()->Object().Parent()->GetComponent<LayoutRect>()->WorldCorners();
        emptyWell = {well[0].x + 4, well[0].y + 4};
        goal = MiddleOf(goals->Cells()[0]->Images()[0]->Object());
    };
    SdlPlatform platform;
    ASSERT_EQ(DesktopRunner::Run(platform, options), 0);

    const std::optional<Image> shot = ImageFile::Load(options.ScreenshotPath);
    ASSERT_TRUE(shot);
    const Image& image = *shot;
    auto at = [&](Vector2 p) { return image.Pixel(static_cast<int>(p.x), image.Height() - 1 - static_cast<int>(p.y)); };
    // The apple is red in the middle of its cell; the well around it keeps its own paper colour.
    const Rgba8 red = at(apple);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 90);
    EXPECT_TRUE(PixelNear(image, static_cast<int>(emptyWell.x), image.Height() - 1 - static_cast<int>(emptyWell.y),
                          {243, 233, 218, 255}, 6));
    // The first box's first goal is a soda can: green, not the slot's cream.
    const Rgba8 soda = at(goal);
    EXPECT_GT(soda.g, soda.r);
}

}  // namespace
