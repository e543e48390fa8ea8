#pragma once

#include "Engine/Math.h"

namespace Engine {

// The look of a mesh surface: a base colour, shaded by the scene's light or drawn flat, and optionally dimmed
// (darker and greyer: how an item that cannot be picked yet looks).
struct Material {
    static constexpr float DefaultDim = 0.55f;

    Color BaseColor = Color::White();
    bool bLit = true;
    float Dim = 0;  // 0: as is; 1: fully dimmed

    static Material Lit(Color color) { return {color, true, 0}; }
    static Material Unlit(Color color) { return {color, false, 0}; }
    // The same material dimmed by `amount` (0..1).
    Material Dimmed(float amount = DefaultDim) const { return {BaseColor, bLit, amount}; }
    // The base colour after dimming, before any light.
    Color SurfaceColor() const;

    bool operator==(const Material&) const = default;
};

}  // namespace Engine
