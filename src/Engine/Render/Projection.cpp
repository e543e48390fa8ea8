/*
 * Builds left-handed camera matrices with clip z from -1 to 1, as glm's LH_NO functions give.
 */
#include "Engine/Render/Projection.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Matrix4 Projection::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(verticalFovDegrees * Math::Deg2Rad, std::max(aspect, 1e-6f), nearPlane, farPlane);
}

Matrix4 Projection::Orthographic(float size, float aspect, float nearPlane, float farPlane) {
    // Size 5 at aspect 2 shows 20 units across and 10 high.
    float halfWidth = size * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -size, size, nearPlane, farPlane);
}

Matrix4 Projection::ScreenPixels(float width, float height) {
    // An empty viewport counts as one pixel, since a zero extent would divide by zero.
    return glm::orthoLH_NO(0.0f, std::max(width, 1.0f), 0.0f, std::max(height, 1.0f), -1.0f, 1.0f);
}

Matrix4 Projection::View(Vector3 position, const Quaternion& rotation) {
    return glm::inverse(Math::TRS(position, rotation, {1, 1, 1}));
}

}  // namespace Engine
