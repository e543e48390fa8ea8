#include "Engine/UI/Canvas.h"

#include <cmath>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Fields.h"
#include "Engine/Screen.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ResolutionScaler.h"

namespace Engine {

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("_space", _space);
    v.Field("_camera", _camera);
    v.Field("_planeDistance", _planeDistance);
    v.Field("_sortingOrder", _sortingOrder);
    v.Field("_bOverrideSorting", _bOverrideSorting);
    v.Field("_scaleFactor", _scaleFactor);
}

void Canvas::OnCreated() {
    if (!GetComponent<LayoutRect>()) Object().AddComponent<LayoutRect>();
}

void Canvas::OnLateFrameUpdate() {
    // Late in the frame, after scripts, tweens and animations have moved things, so drawing sees this frame's
    // layout.
    if (IsRootCanvas()) UpdateLayout();
}

Ref<Canvas> Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(true); }

bool Canvas::IsRootCanvas() const {
    SceneObject* parent = Object().Parent().Get();
    return !parent || !Of(*parent);
}

Ref<Canvas> Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = Object().Parent().Get(); o; o = o->Parent().Get())
        if (auto c = o->GetComponent<Canvas>()) root = c.Get();
    return Ref<Canvas>(root);
}

int Canvas::EffectiveSortingOrder() const {
    if (_bOverrideSorting || IsRootCanvas()) return _sortingOrder;
    SceneObject* parent = Object().Parent().Get();
    return Of(*parent)->EffectiveSortingOrder();
}

float Canvas::ScaleFactor() const {
    if (auto scaler = GetComponent<ResolutionScaler>(); scaler && scaler->Enabled())
        return scaler->ScaleFor(PixelSize());
    return _scaleFactor;
}

CanvasSpace Canvas::EffectiveSpace() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->EffectiveSpace();
    if (_space == CanvasSpace::ScreenCamera && !_camera) return CanvasSpace::ScreenOverlay;
    return _space;
}

Ref<Camera> Canvas::EventCamera() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->EventCamera();
    switch (EffectiveSpace()) {
        case CanvasSpace::ScreenOverlay:
            return {};
        case CanvasSpace::ScreenCamera:
            return _camera;
        case CanvasSpace::World:
            return _camera ? _camera : Camera::MainCamera();
    }
    return {};
}

Vector2 Canvas::PixelSize() const {
    if (EffectiveSpace() == CanvasSpace::ScreenCamera) {
        Rect r = _camera->PixelRect();
        return {r.width, r.height};
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Vector2 Canvas::RootSize() const {
    float scale = ScaleFactor();
    return PixelSize() / (scale > 0 ? scale : 1.0f);
}

void Canvas::PlaceRoot() {
    auto rect = GetComponent<LayoutRect>();
    if (!rect) return;
    if (!IsRootCanvas() || _space == CanvasSpace::World) {
        if (rect->IsDriven()) rect->SetDriven(false);
        return;
    }
    const Vector2 size = RootSize();
    rect->SetDriven(true, size);
    SceneObject& o = Object();
    Vector3 parentScale = o.Parent() ? o.Parent()->LossyScale() : Vector3(1, 1, 1);
    float worldPerUnit;
    if (EffectiveSpace() == CanvasSpace::ScreenCamera) {
        // On the plane at the plane distance, just covering what the camera sees there.
        const Camera& camera = *_camera;
        const SceneObject& eye = camera.Object();
        float visibleHeight = camera.IsOrthographic()
                                  ? 2 * camera.OrthographicSize()
                                  : 2 * _planeDistance * std::tan(camera.FieldOfView() * 0.5f * Math::Deg2Rad);
        worldPerUnit = size.y > 0 ? visibleHeight / size.y : 1.0f;
        o.SetPosition(eye.Position() + eye.Forward() * _planeDistance);
        o.SetRotation(eye.Rotation());
    } else {
        // Canvas units map onto screen pixels, the rectangle's centre on the screen's centre.
        const Vector2 pixels = PixelSize();
        worldPerUnit = ScaleFactor() > 0 ? ScaleFactor() : 1.0f;
        o.SetPosition({pixels.x * 0.5f, pixels.y * 0.5f, 0});
        o.SetRotation(Math::Identity);
    }
    o.SetLocalScale(Vector3(worldPerUnit, worldPerUnit, worldPerUnit) / parentScale);
}

void Canvas::UpdateLayout() {
    PlaceRoot();
    Object().VisitHierarchy(false, [](const SceneObject& o) {
        for (auto& c : o.Components())
            if (auto* rect = dynamic_cast<LayoutRect*>(c.get())) rect->ApplyLayout();
        return true;
    });
}

void Canvas::UpdateAllLayouts() {
    for (auto& canvas : ComponentRegistry::FindAll<Canvas>())
        if (canvas->IsRootCanvas()) canvas->UpdateLayout();
}

}  // namespace Engine
