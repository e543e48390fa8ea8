#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Render/ImageFile.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/Projection.h"
#include "GLTestContext.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int W = 270, H = 480;
constexpr int BoardLayer = 0, UILayer = 5, ShelfLayer = 8;
const Color Sky{0.1f, 0.15f, 0.3f, 1};
const Material Red = Material::Lit({0.9f, 0.2f, 0.15f, 1});

CameraPass Board(int width = W, int height = H) {
    CameraPass pass;
    pass.Name = "Board";
    pass.View = Projection::View({0, 0, -3}, Math::Identity);
    pass.Projection = Projection::Perspective(60, static_cast<float>(width) / static_cast<float>(height), 0.1f, 50);
    pass.ClearColor = Sky;
    return pass;
}

CameraPass Screen(int depth = 1) {
    CameraPass pass;
    pass.Name = "UI";
    pass.Depth = depth;
    pass.Clear = ClearMode::DepthOnly;
    pass.CullingMask = 1u << UILayer;
    return pass;
}

MeshDraw Box(Matrix4 world = Matrix4(1), int layer = BoardLayer, Material m = Red) {
    return {MeshCache::Shared().Get(MeshShape::Box({1, 1, 1})), world, m, layer};
}

OverlayDraw Panel(Rect area, Color color, int order = 0, float radius = 0) {
    OverlayDraw d;
    d.SortingOrder = order;
    QuadDraw q;
    q.Area = area;
    q.Tint = color;
    q.CornerRadius = radius;
    d.Content = q;
    return d;
}

Image Draw(std::vector<CameraPass> passes, int width = W, int height = H) {
    RenderFrame frame;
    frame.ScreenWidth = width;
    frame.ScreenHeight = height;
    frame.Passes = std::move(passes);
    GLTestContext::Renderer()->Render(frame);
    return GLTestContext::Renderer()->ReadScreen();
}

Rgba8 Px(Color c) { return Rgba8::From(c); }

// Share of pixels inside `area` darker than `level` (luminance 0..255).
float DarkShare(const Image& image, Rect area, int level = 96) {
    int dark = 0, all = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            Rgba8 p = image.ScreenPixel(x, y);
            ++all;
            if ((p.r * 3 + p.g * 6 + p.b) / 10 < level) ++dark;
        }
    return all ? static_cast<float>(dark) / static_cast<float>(all) : 0;
}

// The game's first screen in miniature: a lit box on the board, a rounded panel over it and a line of Latin and
// Japanese text on the panel.
TEST(GLRenderer, DrawsALitBoxARoundedPanelAndMixedText) {
    REQUIRE_GL();
    CameraPass board = Board();
    board.Meshes.push_back(Box());

    CameraPass ui = Screen();
    const Rect panel{10, 10, 250, 110};
    ui.Overlay.push_back(Panel(panel, Color::White(), 0, 24));
    OverlayDraw text;
    text.SortingOrder = 1;
    TextDraw t;
    t.Text = "Box 日本語";
    t.Style.FontSize = 40;
    t.Style.Vertical = VerticalAlign::Middle;
    t.Tint = Color::Black();
    t.Area = {30, 30, 210, 70};
    text.Content = t;
    ui.Overlay.push_back(text);

    Image screen = Draw({ui, board});  // listed out of order on purpose: depth decides
    ASSERT_EQ(screen.Width(), W);
    ASSERT_EQ(screen.Height(), H);

    // The box's face towards the camera (normal -z), shaded as the light says; the sky around it.
    EXPECT_TRUE(PixelNear(screen, W / 2, H / 2, Px(board.Lighting.Shade(Red, {0, 0, -1}))));
    EXPECT_TRUE(PixelNear(screen, W / 2, H - 5, Px(Sky)));
    EXPECT_TRUE(PixelNear(screen, 5, H / 2, Px(Sky)));

    // The panel: white along its top edge, its corner cut round.
    EXPECT_TRUE(PixelNear(screen, 135, 117, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(screen, 11, 11, Px(Sky)));
    EXPECT_TRUE(PixelNear(screen, 11, 60, {255, 255, 255, 255}));

    // Ink where each glyph is laid out, Latin and Japanese alike, and none on the bare panel.
    auto layout = TextLayout::Layout(FontSet::Default(), t.Text, t.Style, t.Area);
    ASSERT_EQ(layout.Glyphs.size(), 6u);
    EXPECT_EQ(layout.Glyphs[3].FontIndex, 1);  // the Japanese comes from the fallback font
    for (const auto& g : layout.Glyphs)
        EXPECT_GT(DarkShare(screen, g.Quad), 0.15f) << "glyph U+" << std::hex << static_cast<int>(g.Codepoint);
    float inkTop = 0;
    for (const auto& g : layout.Glyphs) inkTop = std::max(inkTop, g.Quad.y + g.Quad.height);
    ASSERT_LT(inkTop, 108.0f);
    EXPECT_EQ(DarkShare(screen, {40, inkTop + 2, 190, 114 - inkTop}), 0.0f);

    // What was drawn to the screen is what a screenshot file holds.
    fs::path file = fs::temp_directory_path() / "shelfpack-render-screen.png";
    ASSERT_TRUE(ImageFile::WritePng(screen, file.string()));
    auto back = ImageFile::Load(file.string());
    if (!getenv("KEEP")) fs::remove(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Bytes(), screen.Bytes());
}

TEST(GLRenderer, CullingMaskDecidesWhatACameraShows) {
    REQUIRE_GL();
    struct Case {
        uint32_t Mask;
        bool Shows;
    };
    for (Case c : {Case{1u << ShelfLayer, true}, Case{~(1u << ShelfLayer), false}, Case{0xFFFFFFFFu, true}}) {
        CameraPass board = Board();
        board.CullingMask = c.Mask;
        board.Meshes.push_back(Box(Matrix4(1), ShelfLayer));
        Image screen = Draw({board});
        Rgba8 centre = screen.ScreenPixel(W / 2, H / 2);
        EXPECT_EQ(PixelDistance(centre, Px(Sky)) > 10, c.Shows) << "mask " << std::hex << c.Mask;
    }
}

TEST(GLRenderer, MirroredMeshesStillShowTheirOuterFaces) {
    REQUIRE_GL();
    CameraPass board = Board();
    board.Meshes.push_back(Box(glm::scale(Matrix4(1), {-1, 1, 1})));
    Image screen = Draw({board});
    EXPECT_TRUE(PixelNear(screen, W / 2, H / 2, Px(board.Lighting.Shade(Red, {0, 0, -1}))));
}

// Meshes of one shape are drawn together: each still shows its own colour, light, dimming and facing, and the
// see-through ones still go after the solid ones, farthest first, whatever order they are listed in.
TEST(GLRenderer, MeshesOfOneShapeKeepTheirOwnLook) {
    REQUIRE_GL();
    CameraPass board = Board();
    const Material blue = Material::Lit({0.2f, 0.3f, 0.9f, 1});
    const Material green = Material::Unlit({0.1f, 0.8f, 0.2f, 1});
    const Material glass = Material::Unlit({1, 1, 1, 0.5f});
    const Material tint = Material::Unlit({0, 0, 1, 0.5f});
    auto at = [](Vector3 centre, float sx = 0.4f) {
        return glm::scale(glm::translate(Matrix4(1), centre), {sx, 0.4f, 0.4f});
    };
    // The pixel in front of a box's face towards the camera.
    auto pixelOf = [&](Vector3 centre) {
        Vector4 clip = board.Projection * board.View * Vector4(centre - Vector3{0, 0, 0.2f}, 1);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * W, (clip.y / clip.w * 0.5f + 0.5f) * H);
    };
    auto over = [](Color top, Color under) {
        return Color{top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                     top.b * top.a + under.b * (1 - top.a), 1};
    };
    const Vector3 front{0, 0, 0};
    const Color lit = board.Lighting.Shade(Red, {0, 0, -1});
    board.Meshes = {
        Box(at({0, 0, -0.6f}), BoardLayer, glass),  // listed before the solid box it stands in front of
        Box(at({-0.6f, 0.8f, 0}), BoardLayer, Red),
        Box(at({0, 0.8f, 0}), BoardLayer, green),
        Box(at({0.6f, 0.8f, 0}), BoardLayer, Red.Dimmed()),
        Box(at({-0.6f, -0.8f, 0}, -0.4f), BoardLayer, blue),  // mirrored
        Box(at(front), BoardLayer, Red),
        Box(at({0.6f, -0.8f, -0.6f}), BoardLayer, tint),  // the nearer of two see-through boxes, listed first
        Box(at({0.6f, -0.8f, 0}), BoardLayer, glass),
    };
    Image screen = Draw({board});
    struct Case {
        const char* What;
        Vector3 Centre;
        Color Expected;
    };
    const Case cases[] = {
        {"lit", {-0.6f, 0.8f, 0}, lit},
        {"unlit", {0, 0.8f, 0}, green.BaseColor},
        {"dimmed", {0.6f, 0.8f, 0}, board.Lighting.Shade(Red.Dimmed(), {0, 0, -1})},
        {"mirrored", {-0.6f, -0.8f, 0}, board.Lighting.Shade(blue, {0, 0, -1})},
        {"glass over a solid box", {0, 0, -0.6f}, over(glass.BaseColor, lit)},
        // seen at the middle of the farther one, which the nearer covers there
        {"near glass over far glass", {0.6f, -0.8f, 0}, over(tint.BaseColor, over(glass.BaseColor, Sky))},
    };
    for (const Case& c : cases) {
        glm::ivec2 p = pixelOf(c.Centre);
        EXPECT_TRUE(PixelNear(screen, p.x, p.y, Px(c.Expected))) << c.What;
    }
}

// Panels and texts in a row are drawn together: they keep their order across kinds and pictures, and each its
// own clip.
TEST(GLRenderer, PanelsAndTextsInARowKeepTheirOrderPicturesAndClips) {
    REQUIRE_GL();
    auto plain = [](Rgba8 colour) {
        Image picture(1, 1);
        picture.SetPixel(0, 0, colour);
        return Texture::FromImage(picture, TextureFilter::Nearest);
    };
    auto red = plain({255, 0, 0, 255}), green = plain({0, 255, 0, 255});
    auto sprite = [](Rect area, const std::shared_ptr<Texture>& image) {
        OverlayDraw d = Panel(area, Color::White());
        std::get<QuadDraw>(d.Content).Image = image;
        return d;
    };
    CameraPass ui = Screen();
    ui.Clear = ClearMode::ColorAndDepth;
    ui.ClearColor = Color::Black();
    ui.Overlay.push_back(sprite({0, 0, 100, 100}, red));
    ui.Overlay.push_back(Panel({40, 0, 20, 100}, {0, 0, 1, 1}));
    ui.Overlay.push_back(sprite({60, 0, 100, 100}, green));
    ui.Overlay.push_back(sprite({120, 0, 100, 100}, red));
    OverlayDraw text;
    TextDraw t;
    t.Text = "WWWWW";
    t.Style.FontSize = 40;
    t.Tint = Color::White();
    t.Area = {0, 150, 270, 50};
    text.Content = t;
    ui.Overlay.push_back(text);
    ui.Overlay.push_back(Panel({135, 140, 135, 70}, {0, 0, 1, 1}));  // covers the right half of the line
    OverlayDraw clipped = Panel({0, 300, 270, 50}, {1, 1, 0, 1});
    clipped.Clip = Rect{0, 300, 100, 50};
    ui.Overlay.push_back(clipped);
    ui.Overlay.push_back(Panel({150, 300, 50, 50}, {0, 1, 1, 1}));  // unclipped, after the clipped one
    Image s = Draw({ui});

    struct Case {
        int X, Y;
        Rgba8 Expected;
    };
    const Case cases[] = {{20, 50, {255, 0, 0, 255}},  {50, 50, {0, 0, 255, 255}},    {80, 50, {0, 255, 0, 255}},
                          {140, 50, {255, 0, 0, 255}}, {200, 50, {255, 0, 0, 255}},   {50, 325, {255, 255, 0, 255}},
                          {125, 325, {0, 0, 0, 255}},  {175, 325, {0, 255, 255, 255}}};
    for (const Case& c : cases) EXPECT_TRUE(PixelNear(s, c.X, c.Y, c.Expected, 0)) << c.X << "," << c.Y;
    // Ink on the left of the line; the panel drawn after the text hides the right of it.
    auto ink = [&](Rect area) {
        int lit = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
                lit += s.ScreenPixel(x, y).g > 128 ? 1 : 0;
        return lit;
    };
    EXPECT_GT(ink({0, 150, 130, 50}), 200);
    EXPECT_EQ(ink({136, 141, 133, 68}), 0);
}

TEST(GLRenderer, OverlayFollowsSortingOrderThenOrderAdded) {
    REQUIRE_GL();
    struct Case {
        int RedOrder, GreenOrder;
        Rgba8 Expected;
    };
    const Case cases[] = {{2, 1, {255, 0, 0, 255}}, {1, 2, {0, 255, 0, 255}}, {0, 0, {0, 255, 0, 255}}};
    for (const auto& c : cases) {
        CameraPass ui = Screen();
        ui.Clear = ClearMode::ColorAndDepth;
        ui.ClearColor = Color::Black();
        ui.Overlay.push_back(Panel({50, 50, 100, 100}, {1, 0, 0, 1}, c.RedOrder));
        ui.Overlay.push_back(Panel({100, 100, 100, 100}, {0, 1, 0, 1}, c.GreenOrder));
        Image screen = Draw({ui});
        EXPECT_TRUE(PixelNear(screen, 125, 125, c.Expected, 0)) << c.RedOrder << " vs " << c.GreenOrder;
        EXPECT_TRUE(PixelNear(screen, 60, 60, {255, 0, 0, 255}, 0));
    }
}

TEST(GLRenderer, CanvasAlphaGradientFillAndLayerOfPanels) {
    REQUIRE_GL();
    CameraPass ui = Screen();
    ui.Clear = ClearMode::ColorAndDepth;
    ui.ClearColor = Color::Black();
    OverlayDraw faded = Panel({0, 0, 100, 100}, {1, 1, 1, 1});
    faded.Alpha = 0.5f;
    ui.Overlay.push_back(faded);
    OverlayDraw gradient = Panel({100, 0, 100, 100}, {1, 0, 0, 1});
    std::get<QuadDraw>(gradient.Content).BottomTint = Color{0, 0, 1, 1};
    ui.Overlay.push_back(gradient);
    OverlayDraw gauge = Panel({0, 200, 200, 20}, {0, 1, 0, 1});
    std::get<QuadDraw>(gauge.Content).FillAmount = 0.25f;
    ui.Overlay.push_back(gauge);
    OverlayDraw hidden = Panel({0, 300, 50, 50}, {1, 1, 1, 1});
    hidden.Layer = BoardLayer;  // not a layer this camera shows
    ui.Overlay.push_back(hidden);
    OverlayDraw rising = Panel({200, 200, 20, 100}, {1, 0, 1, 1});
    std::get<QuadDraw>(rising.Content).Fill = QuadFill::Vertical;
    std::get<QuadDraw>(rising.Content).FillAmount = 0.5f;
    ui.Overlay.push_back(rising);
    OverlayDraw timer = Panel({0, 380, 90, 90}, {0, 1, 1, 1});
    std::get<QuadDraw>(timer.Content).Fill = QuadFill::Radial;
    std::get<QuadDraw>(timer.Content).FillAmount = 0.25f;  // the quarter clockwise from the top: upper right
    ui.Overlay.push_back(timer);
    OverlayDraw ring = Panel({100, 300, 100, 100}, {1, 1, 0, 1});
    std::get<QuadDraw>(ring.Content).OutlineWidth = 6;
    ui.Overlay.push_back(ring);

    Image s = Draw({ui});
    EXPECT_TRUE(PixelNear(s, 50, 50, {128, 128, 128, 255}, 2));
    EXPECT_TRUE(PixelNear(s, 150, 98, {252, 0, 3, 255}, 6));  // top: the tint
    EXPECT_TRUE(PixelNear(s, 150, 1, {3, 0, 252, 255}, 6));   // bottom: the bottom tint
    EXPECT_TRUE(PixelNear(s, 20, 210, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 80, 210, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 25, 325, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 102, 350, {255, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 150, 350, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 210, 220, {255, 0, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 210, 280, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 65, 445, {0, 255, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 25, 445, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 65, 405, {0, 0, 0, 255}, 0));
}

// A label on a canvas scaled two to one shows its glyphs drawn at twice the size, as crisp as a label of twice
// the font size, not a blown-up small picture.
TEST(GLRenderer, ScaledTextIsDrawnAtTheSizeItShows) {
    REQUIRE_GL();
    auto draw = [](float fontSize, float scale) {
        CameraPass ui = Screen();
        ui.Clear = ClearMode::ColorAndDepth;
        ui.ClearColor = Color::White();
        OverlayDraw d;
        d.World = glm::scale(Matrix4(1), {scale, scale, 1});
        TextDraw t;
        t.Text = "Ag 語";
        t.Style.FontSize = fontSize;
        t.Area = {10 / scale, 10 / scale, 250 / scale, 100 / scale};
        t.PixelsPerUnit = scale;
        d.Content = t;
        ui.Overlay.push_back(d);
        return Draw({ui});
    };
    Image big = draw(40, 1);
    Image scaled = draw(20, 2);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += PixelDistance(big.ScreenPixel(x, y), scaled.ScreenPixel(x, y)) > 8;
    EXPECT_LT(differing, 20);
    EXPECT_GT(DarkShare(big, {10, 10, 250, 100}), 0.02f);
}

TEST(GLRenderer, TexturesShowTheirTopRowAtTheTop) {
    REQUIRE_GL();
    Image picture(2, 2);
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    picture.SetPixel(1, 0, {0, 255, 0, 255});
    picture.SetPixel(0, 1, {0, 0, 255, 255});
    picture.SetPixel(1, 1, {255, 255, 255, 255});
    auto texture = Texture::FromImage(picture, TextureFilter::Nearest);
    CameraPass ui = Screen();
    ui.Clear = ClearMode::ColorAndDepth;
    OverlayDraw sprite = Panel({0, 0, 100, 100}, Color::White());
    std::get<QuadDraw>(sprite.Content).Image = texture;
    ui.Overlay.push_back(sprite);
    Image s = Draw({ui});
    EXPECT_TRUE(PixelNear(s, 25, 75, {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 75, 75, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 25, 25, {0, 0, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 75, 25, {255, 255, 255, 255}, 0));

    // New pixels in the same texture reach the screen.
    picture.Fill({10, 20, 30, 255});
    texture->SetPixels(picture);
    s = Draw({ui});
    EXPECT_TRUE(PixelNear(s, 25, 75, {10, 20, 30, 255}, 0));
}

TEST(GLRenderer, WorldSpacePanelsAreHiddenBehindMeshes) {
    REQUIRE_GL();
    CameraPass board = Board();
    board.CullingMask = 0xFFFFFFFFu;
    board.Meshes.push_back(Box(glm::scale(Matrix4(1), {0.5f, 0.5f, 0.5f})));
    // Two panels of 1x1 world units, one before the box covering the left half of the view, one behind it
    // covering the right half.
    OverlayDraw front = Panel({-1, -0.5f, 1, 1}, {0, 1, 0, 1});
    front.Space = OverlaySpace::World;
    front.World = glm::translate(Matrix4(1), {0, 0, -1});
    OverlayDraw back = Panel({0, -0.5f, 1, 1}, {0, 0, 1, 1});
    back.Space = OverlaySpace::World;
    back.World = glm::translate(Matrix4(1), {0, 0, 1});
    board.Overlay = {front, back};
    Image s = Draw({board});
    EXPECT_TRUE(PixelNear(s, W / 2 - 10, H / 2, {0, 255, 0, 255}, 0));  // the front panel covers the box
    EXPECT_TRUE(PixelNear(s, W / 2 + 10, H / 2, Px(board.Lighting.Shade(Red, {0, 0, -1}))));  // box hides the back
    EXPECT_TRUE(PixelNear(s, W / 2 + 60, H / 2, {0, 0, 255, 255}, 0));  // the back panel beside the box
}

TEST(GLRenderer, ParticlesDrawTheirShapes) {
    REQUIRE_GL();
    CameraPass ui = Screen();
    ui.Clear = ClearMode::ColorAndDepth;
    OverlayDraw stars;
    ParticleDraw p;
    p.Shape = ParticleShape::Star;
    p.Particles.push_back({{100, 100, 0}, {80, 80}, 0, {1, 1, 0, 1}});
    stars.Content = p;
    OverlayDraw confetti;
    ParticleDraw q;
    q.Shape = ParticleShape::Square;
    q.Particles.push_back({{200, 100, 0}, {40, 20}, 90, {0, 1, 1, 1}});
    confetti.Content = q;
    ui.Overlay = {stars, confetti};
    Image s = Draw({ui});
    EXPECT_TRUE(PixelNear(s, 100, 100, {255, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 100, 128, {255, 255, 0, 255}, 0));  // up the top point
    EXPECT_TRUE(PixelNear(s, 63, 137, {0, 0, 0, 255}, 0));       // between points: nothing
    // Turned a quarter: 20 wide and 40 high.
    EXPECT_TRUE(PixelNear(s, 200, 117, {0, 255, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(s, 215, 100, {0, 0, 0, 255}, 0));
}

// A frosted pane shows the stripes behind it blurred (their contrast gone) and its tint laid over them by the
// tint's alpha; outside the pane, and under a pane without blur, the stripes stay sharp.
TEST(GLRenderer, FrostedPanesBlurWhatIsBehindThem) {
    REQUIRE_GL();
    auto frame = [](float blur, Color tint) {
        CameraPass pass = Screen(0);
        pass.Clear = ClearMode::ColorAndDepth;
        pass.ClearColor = Color::Black();
        pass.CullingMask = 0xFFFFFFFFu;
        for (int x = 0; x < W; x += 12) pass.Overlay.push_back(Panel({static_cast<float>(x), 0, 6, H}, Color::White()));
        OverlayDraw pane = Panel({0, 0, W / 2.0f, H}, tint, 1);
        std::get<QuadDraw>(pane.Content).BackdropBlur = blur;
        pass.Overlay.push_back(pane);
        return Draw({pass});
    };
    // Lightest and darkest luminance along a row inside `from`..`to`.
    auto contrast = [](const Image& image, int from, int to) {
        int lo = 255, hi = 0;
        for (int x = from; x < to; ++x) {
            Rgba8 p = image.ScreenPixel(x, H / 2);
            lo = std::min<int>(lo, p.g);
            hi = std::max<int>(hi, p.g);
        }
        return hi - lo;
    };
    const Image sharp = frame(0, Color::Clear());
    EXPECT_GT(contrast(sharp, 12, W / 2 - 12), 240);

    const Image blurred = frame(3, Color::Clear());
    EXPECT_LT(contrast(blurred, 12, W / 2 - 12), 40);
    EXPECT_GT(contrast(blurred, W / 2 + 12, W - 12), 240);
    // Stripes half white, half black: the blur is their average grey.
    EXPECT_NEAR(blurred.ScreenPixel(W / 4, H / 2).g, 127, 25);

    const Image tinted = frame(3, {1, 0, 0, 0.5f});
    const Rgba8 p = tinted.ScreenPixel(W / 4, H / 2);
    EXPECT_NEAR(p.r, 191, 25);
    EXPECT_NEAR(p.g, 64, 20);
}

TEST(GLRenderer, PassesDrawInDepthOrder) {
    REQUIRE_GL();
    CameraPass late = Screen(5);
    late.Clear = ClearMode::ColorAndDepth;
    late.ClearColor = {0, 1, 0, 1};
    CameraPass early = Screen(-2);
    early.Clear = ClearMode::ColorAndDepth;
    early.ClearColor = {1, 0, 0, 1};
    early.Viewport = {0, 0, W, H};
    late.Viewport = {0, 0, W / 2.0f, H};  // the later pass covers only the left half
    Image s = Draw({late, early});
    EXPECT_TRUE(PixelNear(s, 10, 10, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(s, W - 10, 10, {255, 0, 0, 255}, 0));
}

TEST(GLRenderer, OffscreenRenderWritesAPngOfTheAskedSize) {
    REQUIRE_GL();
    CameraPass thumb = Board(96, 64);
    thumb.ClearColor = Color::Clear();
    thumb.Meshes.push_back(Box());
    Image image = GLTestContext::Renderer()->RenderToImage(thumb, 96, 64);
    ASSERT_EQ(image.Width(), 96);
    ASSERT_EQ(image.Height(), 64);
    EXPECT_TRUE(PixelNear(image, 48, 32, Px(thumb.Lighting.Shade(Red, {0, 0, -1}))));
    EXPECT_EQ(image.ScreenPixel(2, 2).a, 0);  // the background stays see-through

    fs::path file = fs::temp_directory_path() / "shelfpack-render-thumb" / "Box.png";
    fs::remove_all(file.parent_path());
    ASSERT_TRUE(ImageFile::WritePng(image, file.string()));
    auto back = ImageFile::Load(file.string());
    fs::remove_all(file.parent_path());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Width(), 96);
    EXPECT_EQ(back->Height(), 64);
    EXPECT_EQ(back->Bytes(), image.Bytes());
}

}  // namespace
