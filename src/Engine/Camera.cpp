/*
 * Turns a camera's settings and its object's position and rotation into matrices, and maps points
 * between pixels and the world. PixelRect is the base: Aspect divides its sides, and ToNdc and
 * ProjectToScreen place points within it. The point mappings work out the projection by hand
 * instead of using the matrices, so a change to one must be matched in the other. Nothing is
 * cached; results follow the current fields and target size.
 */
#include "Engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/ComponentRegistry.h"
#include "Engine/Fields.h"
#include "Engine/Screen.h"

namespace Engine {
namespace {

// Keeps a perspective division finite for points in the camera's own plane.
float SafeDepth(float z) { return std::abs(z) > 1e-12f ? z : 1e-12f; }

}  // namespace

Rect Camera::PixelRect() const {
    const float width = static_cast<float>(_target ? _target->Width() : Screen::Width());
    const float height = static_cast<float>(_target ? _target->Height() : Screen::Height());
    // Clamps both edges rather than the width, so a viewport hanging outside loses that part: x =
    // -0.25 with width 0.5 gives edges 0 and 0.25.
    float x0 = std::clamp(_viewport.x, 0.0f, 1.0f), x1 = std::clamp(_viewport.x + _viewport.width, 0.0f, 1.0f);
    float y0 = std::clamp(_viewport.y, 0.0f, 1.0f), y1 = std::clamp(_viewport.y + _viewport.height, 0.0f, 1.0f);
    return {x0 * width, y0 * height, std::max(0.0f, x1 - x0) * width, std::max(0.0f, y1 - y0) * height};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // An empty rectangle counts as square, which keeps later divisions by the aspect finite.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Ref<Camera> Camera::MainCamera() {
    for (auto& camera : ComponentRegistry::FindAll<Camera>())
        if (camera->_main) return camera;
    return {};
}

std::vector<Ref<Camera>> Camera::InDrawOrder() {
    std::vector<Ref<Camera>> cameras = ComponentRegistry::FindAll<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->_depth < b->_depth; });
    return cameras;
}

Matrix4 Camera::ViewMatrix() const {
    // Scale is fixed at 1 so that a scaled object does not stretch the view; ProjectToScreen
    // leaves it out too.
    return glm::inverse(Math::TRS(Object().Position(), Object().Rotation(), {1, 1, 1}));
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_orthographic)
        return glm::orthoLH_NO(-_orthographicSize * aspect, _orthographicSize * aspect, -_orthographicSize,
                               _orthographicSize, _nearClip, _farClip);
    return glm::perspectiveLH_NO(_fieldOfView * Math::Deg2Rad, aspect, _nearClip, _farClip);
}

Vector2 Camera::ToNdc(Vector2 p) const {
    Rect r = PixelRect();
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(p.x - r.x) / w * 2.0f - 1.0f, (p.y - r.y) / h * 2.0f - 1.0f};
}

Vector3 Camera::ViewPointAt(Vector2 ndc, float depth) const {
    const float aspect = Aspect();
    if (_orthographic) return {ndc.x * _orthographicSize * aspect, ndc.y * _orthographicSize, depth};
    // Half the visible height at depth 1: 60 degrees gives about 0.577, so at depth 10 the top
    // edge is 5.77 up.
    const float t = std::tan(_fieldOfView * 0.5f * Math::Deg2Rad);
    return {ndc.x * t * aspect * depth, ndc.y * t * depth, depth};
}

Ray Camera::RayThroughScreen(Vector2 screenPoint) const {
    const Vector2 ndc = ToNdc(screenPoint);
    const Quaternion rotation = Object().Rotation();
    const Vector3 position = Object().Position();
    Vector3 origin = position + rotation * ViewPointAt(ndc, _nearClip);
    // Orthographic rays all run parallel to forward; perspective ones fan out from the camera's
    // position.
    Vector3 direction = _orthographic ? Vector3{0, 0, 1} : ViewPointAt(ndc, 1.0f);
    return Ray{origin, glm::normalize(rotation * direction)};
}

Vector3 Camera::ProjectToScreen(Vector3 world) const {
    const Vector3 v = glm::inverse(Object().Rotation()) * (world - Object().Position());
    const float aspect = Aspect();
    Vector2 ndc;
    if (_orthographic) {
        ndc = {v.x / (_orthographicSize * aspect), v.y / _orthographicSize};
    } else {
        const float t = std::tan(_fieldOfView * 0.5f * Math::Deg2Rad);
        // Guards the divisor only: the z returned below stays the true depth, even when zero.
        const float z = SafeDepth(v.z);
        ndc = {v.x / (z * t * aspect), v.y / (z * t)};
    }
    Rect r = PixelRect();
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.width, r.y + (ndc.y + 1.0f) * 0.5f * r.height, v.z};
}

Vector3 Camera::UnprojectFromScreen(Vector3 screenPoint) const {
    // Here z is depth along the view, not length along the ray, so a ProjectToScreen result can be
    // passed straight back. In perspective, z = 0 gives the camera's position for every pixel.
    const Vector3 v = ViewPointAt(ToNdc({screenPoint.x, screenPoint.y}), screenPoint.z);
    return Object().Position() + Object().Rotation() * v;
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographic", _orthographic);
    v.Field("fieldOfView", _fieldOfView);
    v.Field("orthographicSize", _orthographicSize);
    v.Field("nearClip", _nearClip);
    v.Field("farClip", _farClip);
    v.Field("viewport", _viewport);
    v.Field("cullingMask", _cullingMask);
    v.Field("depth", _depth);
    v.Field("clear", _clear);
    v.Field("clearColor", _clearColor);
    v.Field("main", _main);
}

}  // namespace Engine
