/*
 * Draws small hand-built scenes through the shared OpenGL context and checks chosen pixels of the
 * picture read back. The fixture supplies a camera that clears to one colour and sees one layer,
 * with a lit box in front of it; the tests add canvases or change mask, layer or sorting order,
 * then draw again. The box's expected colour is computed from its material and the lighting, while
 * background and panel colours come from the values set here.
 */
#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/UI/ScreenText.h"
#include "Engine/UI/UiTestScene.h"
#include "GLTestContext.h"

using namespace Engine;

namespace {

constexpr int W = 270, H = 480;
constexpr int ItemLayer = 6;
const Color Sky{0.1f, 0.15f, 0.3f, 1};

// A scene built from objects and drawn the way the game draws every frame: the frame builder, then OpenGL.
class SceneRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        REQUIRE_GL();
        // Comes after REQUIRE_GL, because making the context sets the screen to its own small
        // window.
        Screen::SetSize(W, H);
        auto eye = SceneObject::Create("Board camera");
        eye->SetPosition({0, 0, -3});
        board = eye->AddComponent<Camera>();
        board->SetClearColor(Sky);
        board->SetCullingMask(1u << ItemLayer);
        auto item = SceneObject::Create("Item");
        item->SetLayer(ItemLayer);
        box = item->AddComponent<ShapeRenderer>();
        box->SetShape(MeshShape::RoundedBox({1, 1, 1}, 0.1f));
        box->SetMaterial(std::make_shared<MaterialAsset>(Material::Lit({0.9f, 0.2f, 0.15f, 1})));
    }

    static Image Draw() { return GLTestContext::DrawScreen(); }

    // Shades the face turned to the camera, normal (0, 0, -1), under a default SceneLighting, so
    // the expected colour follows the box's material.
    Rgba8 BoxFront() const {
        SceneLighting light;
        return Rgba8::From(light.Shade(box->Surface(), {0, 0, -1}));
    }

    Ref<Camera> board;
    Ref<ShapeRenderer> box;
};

TEST_F(SceneRenderTest, ABoxAPanelAndMixedTextFromSceneObjects) {
    auto canvas = UiTest::MakeCanvas("Header", 0);
    UiTest::Placement p;
    p.AnchorMin = p.AnchorMax = p.Pivot = {0, 0};
    p.Position = {10, 10};
    p.Size = {250, 110};
    auto panel = UiTest::MakeImage("Panel", canvas->Object(), p);
    panel->SetCornerRadius(24);
    auto label = UiTest::MakeRect("Label", panel->Object(), UiTest::Stretched())->Object().AddComponent<ScreenText>();
    label->SetText("Box 日本語");
    label->SetFontSize(40);
    label->SetAlignment(TextAlignment::Middle);

    Image s = Draw();
    EXPECT_TRUE(PixelNear(s, W / 2, H / 2, BoxFront()));
    EXPECT_TRUE(PixelNear(s, W / 2, H - 5, Rgba8::From(Sky)));
    EXPECT_TRUE(PixelNear(s, 135, 117, {255, 255, 255, 255}));
    // Within the panel's rectangle but cut off by its rounding: the corner circle is centred at
    // (34, 34), about 32 pixels away, beyond the radius of 24.
    EXPECT_TRUE(PixelNear(s, 11, 11, Rgba8::From(Sky)));
    // The label's glyphs, laid out as the renderer lays them, each carry ink.
    TextStyle style;
    style.FontSize = 40;
    style.Horizontal = HorizontalAlign::Center;
    style.Vertical = VerticalAlign::Middle;
    auto layout = TextLayout::Layout(FontSet::Default(), label->Text(), style, {10, 10, 250, 110});
    // Seven characters, but the space gives no glyph.
    ASSERT_EQ(layout.Glyphs.size(), 6u);
    for (const auto& g : layout.Glyphs) {
        int dark = 0;
        for (int y = static_cast<int>(g.Quad.y); y < g.Quad.y + g.Quad.height; ++y)
            for (int x = static_cast<int>(g.Quad.x); x < g.Quad.x + g.Quad.width; ++x)
                dark += s.ScreenPixel(x, y).r < 100;
        // More than 15% of the quad must be dark: a 20 by 30 quad needs over 90 such pixels.
        EXPECT_GT(dark, g.Quad.width * g.Quad.height * 0.15f) << "glyph U+" << std::hex << int(g.Codepoint);
    }
}

TEST_F(SceneRenderTest, TheCameraMaskDecidesWhetherTheItemShows) {
    EXPECT_TRUE(PixelNear(Draw(), W / 2, H / 2, BoxFront()));
    board->SetCullingMask(~(1u << ItemLayer));
    EXPECT_TRUE(PixelNear(Draw(), W / 2, H / 2, Rgba8::From(Sky)));
    board->SetCullingMask(1u << ItemLayer);
    // With the mask back on layer 6, moving the item to layer 7 hides it by its layer alone.
    box->Object().SetLayer(ItemLayer + 1);
    EXPECT_TRUE(PixelNear(Draw(), W / 2, H / 2, Rgba8::From(Sky)));
}

TEST_F(SceneRenderTest, TheHigherSortingOrderCoversTheLower) {
    auto dialog = UiTest::MakeCanvas("Dialog", 101);
    auto toast = UiTest::MakeCanvas("Toast", 50);
    UiTest::MakeImage("Card", dialog->Object())->SetColor({1, 1, 0, 1});
    UiTest::MakeImage("Note", toast->Object())->SetColor({0, 1, 1, 1});
    // The toast is created last, so the dialog shows here only if order 101 beats 50 regardless of
    // creation order.
    EXPECT_TRUE(PixelNear(Draw(), W / 2, H / 2, {255, 255, 0, 255}, 0));
    toast->SetSortingOrder(102);
    EXPECT_TRUE(PixelNear(Draw(), W / 2, H / 2, {0, 255, 255, 255}, 0));
}

}  // namespace
