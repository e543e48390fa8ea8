// The recording hand's pictures, drawn from rounded shapes: a cartoon hand pointing up with its index finger,
// the same hand tapping (pressed a little, with rings around the fingertip) and swiping (with speed lines).
// Every picture is 256 pixels square with the fingertip at (100, 64) from the top left, where the hand image's
// pivot sits in the recording scene.

#include "HandArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "Engine/Application.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageFile.h"

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr int Size = 256;

// Signed distance (pixels, negative inside) to a capsule from a to b of radius r.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Signed distance to a box of half size `half` around c with corners rounded by r.
float RoundedBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    Vector2 q = glm::abs(p - c) - half + Vector2(r);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Ring(Vector2 p, Vector2 c, float radius, float width) {
    return std::abs(glm::length(p - c) - radius) - width / 2;
}

// Coverage of a shape at distance d, smoothed over one pixel.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// A picture painted back to front, each layer blended over the ones before.
class Canvas {
public:
    Canvas() : _pixels(Size * Size, Color(0, 0, 0, 0)) {}

    // Fills a shape with `fill` and rings its edge `outline` pixels wide in `ink`.
    void Paint(const std::function<float(Vector2)>& shape, Color fill, Color ink, float outline) {
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float d = shape(p);
                Blend(x, y, fill, Cover(d + outline));
                if (outline > 0) Blend(x, y, ink, Cover(d) - Cover(d + outline));
            }
    }
    // A soft shadow of a shape, moved by `offset`.
    void Shadow(const std::function<float(Vector2)>& shape, Vector2 offset, float softness, Color color) {
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                float d = shape(Vector2{x + 0.5f, y + 0.5f} - offset);
                Blend(x, y, color, std::clamp(0.5f - d / softness, 0.0f, 1.0f));
            }
    }

    Engine::Image ToImage() const {
        Engine::Image image(Size, Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                Color c = _pixels[static_cast<size_t>(y * Size + x)];
                // Stored straight (not premultiplied), as image files are.
                image.SetPixel(x, y, Engine::Rgba8::From(c));
            }
        return image;
    }

private:
    void Blend(int x, int y, Color src, float coverage) {
        float a = src.a * std::clamp(coverage, 0.0f, 1.0f);
        if (a <= 0) return;
        Color& dst = _pixels[static_cast<size_t>(y * Size + x)];
        float outA = a + dst.a * (1 - a);
        if (outA <= 0) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
        dst = Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA);
    }

    std::vector<Color> _pixels;
};

Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}

const Color Skin = Hex(0xFFE0C4), SkinShade = Hex(0xF2C29C), Ink = Hex(0x3A2A30), Sleeve = Hex(0x2A9D8F);
const Color Accent = Hex(0xFFD166);
constexpr float Line = 5;

// The hand pointing up, `press` pixels lower than at rest.
void PaintHand(Canvas& c, float press) {
    const Vector2 o{0, press};
    auto index = [o](Vector2 p) { return Capsule(p - o, {100, 86}, {100, 164}, 21); };
    auto palm = [o](Vector2 p) { return RoundedBox(p - o, {128, 190}, {46, 42}, 26); };
    auto middle = [o](Vector2 p) { return Capsule(p - o, {136, 152}, {138, 164}, 19); };
    auto ring = [o](Vector2 p) { return Capsule(p - o, {165, 160}, {165, 170}, 17); };
    auto pinky = [o](Vector2 p) { return Capsule(p - o, {189, 170}, {188, 180}, 14); };
    auto thumb = [o](Vector2 p) { return Capsule(p - o, {90, 200}, {66, 166}, 17); };
    auto cuff = [o](Vector2 p) { return RoundedBox(p - o, {132, 238}, {46, 15}, 9); };
    auto whole = [&](Vector2 p) {
        return std::min({index(p), palm(p), middle(p), ring(p), pinky(p), thumb(p), cuff(p)});
    };
    c.Shadow(whole, {7, 9}, 9, Hex(0x000000, 0.28f));
    c.Paint(cuff, Sleeve, Ink, Line);
    c.Paint(palm, Skin, Ink, Line);
    // A little shade on the side of the palm away from the light.
    c.Paint([&](Vector2 p) { return std::max(palm(p) + Line, -(p.x - 150 - o.x)); }, SkinShade, Ink, 0);
    c.Paint(pinky, Skin, Ink, Line);
    c.Paint(ring, Skin, Ink, Line);
    c.Paint(middle, Skin, Ink, Line);
    c.Paint(thumb, Skin, Ink, Line);
    c.Paint(index, Skin, Ink, Line);
    // The nail on the pointing finger.
    c.Paint([o](Vector2 p) { return RoundedBox(p - o, {100, 82}, {8, 9}, 7); }, Hex(0xFFF4EA), Hex(0xE9B58F), 2);
}

Engine::Image HandOff() {
    Canvas c;
    PaintHand(c, 0);
    return c.ToImage();
}

Engine::Image HandTap() {
    Canvas c;
    const Vector2 tip{100, 66};
    c.Paint([&](Vector2 p) { return Ring(p, tip, 44, 6); }, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0.0f), 0);
    c.Paint([&](Vector2 p) { return Ring(p, tip, 30, 7); }, Accent, Ink, 2.5f);
    PaintHand(c, 6);
    return c.ToImage();
}

Engine::Image HandSwipe() {
    Canvas c;
    // Speed lines trailing to the right of the finger: the hand moves to the left.
    struct Streak {
        Vector2 a, b;
        float r;
    };
    const Streak streaks[] = {{{136, 70}, {214, 58}, 6}, {{142, 100}, {236, 92}, 6}, {{150, 128}, {206, 124}, 5}};
    for (const Streak& s : streaks) c.Paint([&](Vector2 p) { return Capsule(p, s.a, s.b, s.r); }, Accent, Ink, 2.5f);
    PaintHand(c, 0);
    return c.ToImage();
}

}  // namespace

int HandArt(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) {
            Engine::Application::SetAssetsDirectory(args[++i]);
        } else {
            std::fputs("usage: shelfpack-tools hand-art [--assets DIR]\n", stderr);
            return 2;
        }
    }
    const auto folder = Engine::Application::AssetsDirectory() / "QuillfenTeamKo7" / "CreativeTools" / "Hand";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct Picture {
        const char* Name;
        Engine::Image (*Draw)();
    };
    const Picture pictures[] = {{"HandOff", HandOff}, {"HandTap", HandTap}, {"HandSwipe", HandSwipe}};
    for (const Picture& picture : pictures) {
        const auto file = folder / (std::string(picture.Name) + ".png");
        if (!Engine::ImageFile::WritePng(picture.Draw(), file.string())) {
            std::fprintf(stderr, "shelfpack-tools: could not write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}
