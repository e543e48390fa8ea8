#pragma once

// What a camera pass draws: meshes of the board, and the overlay of UI panels, texts and particles.
// The scene side fills these each frame; backends only read them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/TextLayout.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// One mesh in the world.
struct MeshDraw {
    std::shared_ptr<const Engine::Mesh> Shape;  // from MeshCache for procedural shapes
    Matrix4 World{1.0f};
    Material Surface;
    int Layer = 0;  // drawn only by passes whose culling mask holds this layer
};

// Which part of a rectangle a fill amount below 1 keeps.
enum class QuadFill : uint8_t {
    Horizontal,  // from the left
    Vertical,    // from the bottom
    Radial,      // clockwise from the top, around the centre
};

// A rectangle of UI: flat colour, vertical gradient, texture, rounded corners, outline, partial fill.
struct QuadDraw {
    Rect Area;                             // pixels (screen space) or canvas units (world space)
    Color Tint = Color::White();           // multiplies the texture; the colour itself without one
    std::optional<Color> BottomTint;       // when set, the tint blends from Tint at the top to this at the bottom
    float CornerRadius = 0;                // in the same units as Area
    float OutlineWidth = 0;                // above 0: only a border this thick is drawn
    std::shared_ptr<const Texture> Image;  // none: plain colour
    Rect Uv{0, 0, 1, 1};                   // part of the texture shown; v = 0 is the picture's top row
    QuadFill Fill = QuadFill::Horizontal;
    float FillAmount = 1;  // share shown along Fill (gauges, timers)
    // Above 0: a frosted pane. The quad shows what the pass has drawn behind it so far, blurred with a spread of
    // this many hundredths of the target's height, and the tint is laid over that by its alpha.
    float BackdropBlur = 0;
};

// A text set inside a rectangle.
struct TextDraw {
    std::string Text;  // UTF-8
    TextStyle Style;
    Color Tint = Color::Black();
    Rect Area;  // pixels (screen space) or canvas units (world space)
    // Screen pixels one unit of Area spans, so glyphs are drawn at the size they show at (a canvas scaled to
    // the screen, a label in the world).
    float PixelsPerUnit = 1;
};

// One particle, facing the camera.
struct ParticleQuad {
    Vector3 Position{0};
    Vector2 Size{0.1f, 0.1f};
    float RotationDegrees = 0;  // about the view axis
    Color Tint = Color::White();
};

enum class ParticleShape : uint8_t { Square, Circle, Star };

// A batch of particles of one look (a confetti burst, a sparkle of stars).
struct ParticleDraw {
    ParticleShape Shape = ParticleShape::Square;
    std::shared_ptr<const Texture> Image;  // replaces the shape when set
    std::vector<ParticleQuad> Particles;
};

enum class OverlaySpace : uint8_t {
    Screen,  // through `World` into pixels of the pass's viewport (origin bottom left), drawn over the meshes
    World,   // through `World` and the camera, tested against the meshes' depth
};

// One overlay element. Overlay elements draw after the pass's meshes, by SortingOrder, then in the order added.
struct OverlayDraw {
    int SortingOrder = 0;
    int Layer = 5;    // the UI layer by default
    float Alpha = 1;  // from the canvas groups above the element
    OverlaySpace Space = OverlaySpace::Screen;
    Matrix4 World{1.0f};       // element units to world units, or to pixels in screen space
    std::optional<Rect> Clip;  // screen-space pixels outside which nothing of this element shows
    std::variant<QuadDraw, TextDraw, ParticleDraw> Content;

    const QuadDraw* Quad() const { return std::get_if<QuadDraw>(&Content); }
    const TextDraw* Text() const { return std::get_if<TextDraw>(&Content); }
    const ParticleDraw* Particles() const { return std::get_if<ParticleDraw>(&Content); }
};

}  // namespace Engine
