#include "Engine/Render/Material.h"

namespace Engine {

Color Material::SurfaceColor() const {
    float dim = Math::Clamp01(Dim);
    float grey = 0.299f * BaseColor.r + 0.587f * BaseColor.g + 0.114f * BaseColor.b;
    float keep = 1.0f - 0.6f * dim;    // share of the own colour left after greying
    float bright = 1.0f - 0.5f * dim;  // brightness left
    auto channel = [&](float c) { return (c * keep + grey * (1.0f - keep)) * bright; };
    return {channel(BaseColor.r), channel(BaseColor.g), channel(BaseColor.b), BaseColor.a};
}

}  // namespace Engine
