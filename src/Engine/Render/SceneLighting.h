#pragma once

#include "Engine/Math.h"
#include "Engine/Render/Material.h"

namespace Engine {

// The board's light: one directional light over an ambient floor, with soft wrap-around so the unlit sides of
// items keep their colour instead of going black.
struct SceneLighting {
    Vector3 Direction{-0.35f, -1.0f, 0.6f};  // the way the light travels (from the light into the scene)
    Color LightColor = Color::White();
    float Intensity = 0.7f;
    Color Ambient{0.42f, 0.42f, 0.46f, 1};
    float Softness = 0.5f;  // 0: plain cosine falloff; 1: light wraps all the way round

    // The colour a surface with this normal shows: what the GPU computes per pixel, kept here so tests can
    // predict a pixel.
    Color Shade(const Material& material, Vector3 normal) const;
};

}  // namespace Engine
