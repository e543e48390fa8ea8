#pragma once

#include "Engine/Math.h"
#include "Engine/Physics/Ray.h"

namespace Engine {

class Camera;
class LayoutRect;

// Screen points, world points and points inside layout rectangles, through a camera or, with no camera, for
// overlay canvases whose units are screen pixels.
class ScreenPoints {
public:
    // The ray into the scene through a screen point: the camera's, or straight along +z from the screen with no
    // camera.
    static Ray RayThrough(const Camera* camera, Vector2 screenPoint);
    // The screen point (pixels, origin bottom left) of a world point; with no camera the world point's x and y.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

    // The point of `rect`'s plane under `screenPoint`, in the rectangle's local units (from its pivot); false when
    // the ray runs along the plane or, through a camera, meets it behind the camera.
    static bool ScreenPointToLocalPointInRect(const LayoutRect& rect, Vector2 screenPoint, const Camera* camera,
                                              Vector2& localPoint);
    // The same point in the world.
    static bool ScreenPointToWorldPointInRect(const LayoutRect& rect, Vector2 screenPoint, const Camera* camera,
                                              Vector3& worldPoint);
    // Whether the screen point falls inside the rectangle.
    static bool RectContainsScreenPoint(const LayoutRect& rect, Vector2 screenPoint, const Camera* camera);

    // Where `ray` meets the rectangle's plane, in local units, and how far along the ray.
    static bool IntersectRectPlane(const LayoutRect& rect, const Ray& ray, bool bothWays, Vector2& localPoint,
                                   float& distance);

private:
    static Ray CameraRay(const Camera& camera, Vector2 screenPoint);
    static Vector2 CameraScreenPoint(const Camera& camera, Vector3 worldPoint);
};

}  // namespace Engine
