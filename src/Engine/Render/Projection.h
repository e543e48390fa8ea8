#pragma once

#include "Engine/Math.h"

namespace Engine {

// The camera matrices the renderer expects (left-handed, looking along +z, OpenGL clip space).
class Projection {
public:
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    // `size`: half the visible height in world units.
    static Matrix4 Orthographic(float size, float aspect, float nearPlane, float farPlane);
    // Pixels of a width x height viewport, origin bottom left, for screen-space drawing.
    static Matrix4 ScreenPixels(float width, float height);
    // World to view for a camera standing at `position` turned by `rotation`.
    static Matrix4 View(Vector3 position, const Quaternion& rotation);
};

}  // namespace Engine
