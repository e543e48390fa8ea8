/*
 * Converts between screen pixels, world positions and points in a rectangle's local plane. The
 * rectangle queries build a ray through the screen point, intersect it with the plane z = 0 of the
 * rectangle's object, and then return the local point, carry it back to the world or test it
 * against the rectangle. A null camera selects the overlay case, where screen and world x and y
 * are the same numbers.
 */
#include "Engine/UI/ScreenPoints.h"

#include <cmath>

#include "Engine/Camera.h"
#include "Engine/UI/LayoutRect.h"

namespace Engine {

Ray ScreenPoints::RayThrough(const Camera* camera, Vector2 screenPoint) {
    if (!camera) return {{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
    return CameraRay(*camera, screenPoint);
}

Vector2 ScreenPoints::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    return CameraScreenPoint(*camera, worldPoint);
}

bool ScreenPoints::IntersectRectPlane(const LayoutRect& rect, const Ray& ray, bool bothWays, Vector2& localPoint,
                                      float& distance) {
    const SceneObject& o = rect.Object();
    Matrix4 toLocal = o.WorldToLocal();
    // The fourth component is 1 for the origin, so the object's translation applies, and 0 for the
    // direction, so it does not. The direction keeps its transformed length, so t means the same
    // along the local and the world ray.
    Vector3 origin = Vector3(toLocal * Vector4(ray.Origin, 1));
    Vector3 direction = Vector3(toLocal * Vector4(ray.Direction, 0));
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(direction.z) < 1e-8f) return false;
    // A local origin z of -10 and direction z of 2 give t = 5; a negative t means the plane lies
    // behind the ray's origin.
    float t = -origin.z / direction.z;
    if (!bothWays && t < 0) return false;
    Vector3 local = origin + direction * t;
    localPoint = {local.x, local.y};
    Vector3 world = o.TransformPoint({local.x, local.y, 0});
    // Measured in the world, because local units carry the object's scale.
    float length = glm::length(world - ray.Origin);
    distance = t < 0 ? -length : length;
    return true;
}

bool ScreenPoints::ScreenPointToLocalPointInRect(const LayoutRect& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint) {
    // Layout has to be applied before the matrix is read. The cast is there because this const
    // query may change the rectangle.
    const_cast<LayoutRect&>(rect).ApplyLayoutUpwards();
    float distance = 0;
    // Overlay elements sit on the screen itself, so the straight ray may meet them on either side of z = 0.
    return IntersectRectPlane(rect, RayThrough(camera, screenPoint), camera == nullptr, localPoint, distance);
}

bool ScreenPoints::ScreenPointToWorldPointInRect(const LayoutRect& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRect(rect, screenPoint, camera, local)) return false;
    worldPoint = rect.Object().TransformPoint({local.x, local.y, 0});
    return true;
}

bool ScreenPoints::RectContainsScreenPoint(const LayoutRect& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    // The && matters: local is left unset when the ray misses the plane.
    return ScreenPointToLocalPointInRect(rect, screenPoint, camera, local) && rect.LocalRect().Contains(local);
}

}  // namespace Engine

namespace Engine {

Ray ScreenPoints::CameraRay(const Camera& camera, Vector2 screenPoint) { return camera.RayThroughScreen(screenPoint); }

Vector2 ScreenPoints::CameraScreenPoint(const Camera& camera, Vector3 worldPoint) {
    Vector3 p = camera.ProjectToScreen(worldPoint);
    return {p.x, p.y};
}

}  // namespace Engine
