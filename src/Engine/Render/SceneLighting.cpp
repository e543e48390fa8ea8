/*
 * Computes a lit colour from one wrapped diffuse term and the ambient floor, clamping each colour
 * channel and keeping the surface's alpha.
 */
#include "Engine/Render/SceneLighting.h"

#include <algorithm>

namespace Engine {

Color SceneLighting::Shade(const Material& material, Vector3 normal) const {
    Color surface = material.SurfaceColor();
    if (!material.bLit) return surface;
    // Normalizing a zero vector would divide by zero, so it counts as straight up.
    Vector3 n = glm::length(normal) > 0 ? glm::normalize(normal) : Vector3{0, 1, 0};
    Vector3 toLight = glm::length(Direction) > 0 ? -glm::normalize(Direction) : Vector3{0, 1, 0};
    float soft = std::clamp(Softness, 0.0f, 1.0f);
    // With softness 0.5, a surface edge-on to the light (dot 0) gets 0.5 / 1.5, a third of it; the
    // term reaches 0 at dot -0.5.
    float diffuse = std::clamp((glm::dot(n, toLight) + soft) / (1.0f + soft), 0.0f, 1.0f);
    auto channel = [&](float s, float ambient, float light) {
        return std::clamp(s * (ambient + light * Intensity * diffuse), 0.0f, 1.0f);
    };
    return {channel(surface.r, Ambient.r, LightColor.r), channel(surface.g, Ambient.g, LightColor.g),
            channel(surface.b, Ambient.b, LightColor.b), surface.a};
}

}  // namespace Engine
