/*
 * Raises sizes to at least 1 pixel and holds the depth bits within 0 to 32, so a zero or negative
 * size still gives a usable target.
 */
#include "Engine/Render/RenderTexture.h"

#include <algorithm>

#include "Engine/Render/ResourceId.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _id(NewRenderResourceId()),
      _width(std::max(1, width)),
      _height(std::max(1, height)),
      _depthBits(std::clamp(depthBits, 0, 32)) {}

}  // namespace Engine
