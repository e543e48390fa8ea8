#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/CameraTarget.h"
#include "Engine/Layers.h"
#include "Engine/Math.h"
#include "Engine/Physics/Ray.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// A view of the scene from its object, looking along the object's forward (+z) with its up as up: perspective or
// orthographic, drawn into a rectangle of the screen (or of its own target) in order of depth, showing only the
// layers of its culling mask. Screen points are pixels with the origin at the bottom left of the screen or target.
class Camera : public SceneComponent {
public:
    enum class Clear { ColorAndDepth, DepthOnly, Nothing };

    // --- projection ---
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the visible height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }

    // --- where it draws ---
    // The part of the screen or target it draws into, in fractions of its width and height (0..1 each).
    Rect Viewport() const { return _viewport; }
    void SetViewport(Rect normalized) { _viewport = normalized; }
    // The viewport in pixels of the screen or target, kept inside it.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle.
    float Aspect() const;
    // Drawn into this in place of the screen when set.
    const std::shared_ptr<CameraTarget>& Target() const { return _target; }
    void SetTarget(std::shared_ptr<CameraTarget> target) { _target = std::move(target); }

    // --- what and when it draws ---
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    bool Shows(int layer) const {
        return layer >= 0 && layer < Layers::Count && ((_cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
    }
    // Cameras draw from the lowest depth up; equal depths in the order they were added.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    Clear ClearMode() const { return _clear; }
    void SetClearMode(Clear clear) { _clear = clear; }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }

    // --- the main camera ---
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }
    // The first enabled camera on an active object that is marked main, or none.
    static Ref<Camera> MainCamera();
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Ref<Camera>> InDrawOrder();

    // --- matrices (left-handed: the view looks along +z; the projection maps depth to -1..1) ---
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // In scene and prefab files (the target is set by code).
    void VisitFields(FieldVisitor& v) override;

    // --- between the screen and the world ---
    // The ray from the near plane through a screen point, its direction of unit length.
    Ray RayThroughScreen(Vector2 screenPoint) const;
    // A world point as (x, y) pixels and z = its distance in front of the camera along the view (negative
    // behind the camera, where x and y mean nothing).
    Vector3 ProjectToScreen(Vector3 world) const;
    // The world point at pixels (x, y) and distance z in front of the camera along the view.
    Vector3 UnprojectFromScreen(Vector3 screenPoint) const;

private:
    // The view-space point at normalized device x, y (-1..1) and view depth.
    Vector3 ViewPointAt(Vector2 ndc, float depth) const;
    Vector2 ToNdc(Vector2 screenPoint) const;

    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _nearClip = 0.3f;
    float _farClip = 1000;
    Rect _viewport{0, 0, 1, 1};
    std::shared_ptr<CameraTarget> _target;
    uint32_t _cullingMask = Layers::Everything;
    float _depth = 0;
    Clear _clear = Clear::ColorAndDepth;
    Color _clearColor = Color::Black();
    bool _main = false;
};

}  // namespace Engine
