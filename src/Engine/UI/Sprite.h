#pragma once

#include <memory>

#include "Engine/Math.h"

namespace Engine {

class Texture;

// A picture for a screen image: a texture, the part of it shown (in the texture's pixels, origin bottom left) and
// the pivot inside that part (0..1). An empty sprite draws the image's plain colour.
struct Sprite {
    std::shared_ptr<const Texture> Image;
    Rect Area;
    Vector2 Pivot{0.5f, 0.5f};

    bool IsEmpty() const { return !Image; }
    bool operator==(const Sprite& other) const {
        return Image == other.Image && Area == other.Area && Pivot == other.Pivot;
    }
};

}  // namespace Engine
