/*
 * Pins down what a renderer that answers with clear colours must do for code that expects real
 * pictures. A frame passed to Render is counted and kept, and read-backs then take their size from
 * that frame or its target and their colour from the pass that clears it. RenderToImage goes the
 * same way, leaving a frame of one pass behind. The last test covers the ordering and layer rules
 * of a pass without a renderer.
 */
#include "Engine/Render/NullRenderer.h"

#include <gtest/gtest.h>

#include "Engine/Render/MeshCache.h"

using namespace Engine;

namespace {

// The target defaults to null, which sends the pass to the screen; in the first test the pass with
// a target shows up in ReadPixels and not in ReadScreen.
CameraPass Pass(const char* name, int depth, Color clear, std::shared_ptr<RenderTexture> target = nullptr) {
    CameraPass pass;
    pass.Name = name;
    pass.Depth = depth;
    pass.ClearColor = clear;
    pass.Target = std::move(target);
    return pass;
}

TEST(NullRenderer, KeepsTheLastFrameAndAnswersReadBacksWithTheClearColour) {
    NullRenderer renderer;
    auto target = RenderTexture::Create(32, 16);
    RenderFrame frame;
    frame.ScreenWidth = 540;
    frame.ScreenHeight = 960;
    // The depths are pushed as 10, 0, 0, so DrawOrder must sort to indices 1, 2, 0, with the two
    // equal depths staying in pushing order.
    frame.Passes.push_back(Pass("UI", 10, {0, 0, 1, 1}));
    frame.Passes.push_back(Pass("Board", 0, {1, 0, 0, 1}));
    frame.Passes.push_back(Pass("Thumbnail", 0, {0, 1, 0, 0}, target));
    frame.Passes[1].Meshes.push_back({MeshCache::Shared().Get(MeshShape::Box({1, 1, 1})), Matrix4(1), {}, 0});
    renderer.Render(frame);

    EXPECT_EQ(renderer.FramesRendered(), 1);
    ASSERT_EQ(renderer.LastFrame().Passes.size(), 3u);
    EXPECT_EQ(renderer.LastFrame().Passes[1].Meshes.size(), 1u);
    EXPECT_EQ(renderer.LastFrame().DrawOrder(), (std::vector<int>{1, 2, 0}));

    Image screen = renderer.ReadScreen();
    EXPECT_EQ(screen.Width(), 540);
    EXPECT_EQ(screen.Height(), 960);
    EXPECT_EQ(screen.Pixel(10, 10), (Rgba8{0, 0, 255, 255}));  // the UI pass draws last

    Image offscreen = renderer.ReadPixels(*target);
    EXPECT_EQ(offscreen.Width(), 32);
    EXPECT_EQ(offscreen.Height(), 16);
    EXPECT_EQ(offscreen.Pixel(0, 0), (Rgba8{0, 255, 0, 0}));
}

TEST(NullRenderer, RenderToImageGivesTheAskedSize) {
    NullRenderer renderer;
    Image image = renderer.RenderToImage(Pass("Thumbnail", 0, {1, 1, 1, 1}), 128, 96);
    EXPECT_EQ(image.Width(), 128);
    EXPECT_EQ(image.Height(), 96);
    EXPECT_EQ(image.Pixel(127, 95), (Rgba8{255, 255, 255, 255}));
    ASSERT_EQ(renderer.LastFrame().Passes.size(), 1u);
    EXPECT_EQ(renderer.LastFrame().Passes[0].Viewport, (Rect{0, 0, 128, 96}));
}

TEST(CameraPass, OverlayDrawsBySortingOrderThenInsertionAndMasksLayers) {
    CameraPass pass;
    for (int order : {3, -1, 3, 0}) {
        OverlayDraw d;
        d.SortingOrder = order;
        pass.Overlay.push_back(d);
    }
    // Orders 3, -1, 3, 0 sort to indices 1, 3, 0, 2; the two draws at 3 keep their insertion
    // order.
    EXPECT_EQ(pass.OverlayOrder(), (std::vector<int>{1, 3, 0, 2}));
    // Bits 0 and 31 are the two ends of the mask. Layers 32 and -1 must be turned down before
    // shifting, because shifting a 32-bit value by such an amount is undefined in C++.
    pass.CullingMask = (1u << 0) | (1u << 31);
    EXPECT_TRUE(pass.Shows(0));
    EXPECT_TRUE(pass.Shows(31));
    EXPECT_FALSE(pass.Shows(5));
    EXPECT_FALSE(pass.Shows(32));
    EXPECT_FALSE(pass.Shows(-1));
}

}  // namespace
