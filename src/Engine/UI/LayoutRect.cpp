#include "Engine/UI/LayoutRect.h"

#include <vector>

#include "Engine/Fields.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

void LayoutRect::VisitFields(FieldVisitor& v) {
    v.Field("_anchorMin", _anchorMin);
    v.Field("_anchorMax", _anchorMax);
    v.Field("_pivot", _pivot);
    v.Field("_anchoredPosition", _anchoredPosition);
    v.Field("_sizeDelta", _sizeDelta);
    // A rectangle read from a file is placed by its fields, not by the object's pose.
    _bAnchoredSet = true;
}

Vector2 LayoutRect::AnchoredPosition() const {
    AdoptExternalMove();
    return _anchoredPosition;
}

void LayoutRect::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    ApplyLayout();
}

void LayoutRect::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    ApplyLayout();
}

void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void LayoutRect::SetPivot(Vector2 pivot) {
    AdoptExternalMove();
    _pivot = pivot;
    ApplyLayout();
}

void LayoutRect::SetAnchoredPosition(Vector2 position) {
    AdoptExternalMove();
    _anchoredPosition = position;
    _bAnchoredSet = true;
    ApplyLayout();
}

void LayoutRect::SetSizeDelta(Vector2 sizeDelta) {
    _sizeDelta = sizeDelta;
    ApplyLayout();
}

Vector2 LayoutRect::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }

Vector2 LayoutRect::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot); }

void LayoutRect::SetOffsetMin(Vector2 offset) {
    Vector2 shift = offset - OffsetMin();
    _sizeDelta -= shift;
    _anchoredPosition += shift * (Vector2(1, 1) - _pivot);
    ApplyLayout();
}

void LayoutRect::SetOffsetMax(Vector2 offset) {
    Vector2 shift = offset - OffsetMax();
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
    ApplyLayout();
}

void LayoutRect::SetSizeAlong(LayoutAxis axis, float size) {
    const int i = axis == LayoutAxis::Horizontal ? 0 : 1;
    LayoutRect* parent = ParentRect().Get();
    float parentSize = parent ? parent->Size()[i] : 0.0f;
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    ApplyLayout();
}

Vector2 LayoutRect::Size() const {
    // A root screen canvas's size follows the screen at once, not only at its next placement.
    if (auto canvas = GetComponent<Canvas>();
        canvas && canvas->IsRootCanvas() && canvas->EffectiveSpace() != CanvasSpace::World)
        return canvas->RootSize();
    if (_driven) return _drivenSize;
    if (LayoutRect* parent = ParentRect().Get()) return parent->Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return _sizeDelta;
}

Rect LayoutRect::LocalRect() const {
    Vector2 size = Size();
    Vector2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> LayoutRect::WorldCorners() const {
    const_cast<LayoutRect*>(this)->ApplyLayoutUpwards();
    Rect r = LocalRect();
    const SceneObject& o = Object();
    return {o.TransformPoint({r.x, r.y, 0}), o.TransformPoint({r.x, r.y + r.height, 0}),
            o.TransformPoint({r.x + r.width, r.y + r.height, 0}), o.TransformPoint({r.x + r.width, r.y, 0})};
}

Ref<LayoutRect> LayoutRect::ParentRect() const {
    SceneObject* parent = Object().Parent().Get();
    return parent ? parent->GetComponent<LayoutRect>() : Ref<LayoutRect>();
}

Ref<Canvas> LayoutRect::OwnerCanvas() const { return Object().GetComponentInParent<Canvas>(true); }

Vector2 LayoutRect::AnchorReference() const {
    LayoutRect* parent = ParentRect().Get();
    if (!parent) return {0, 0};
    Rect pr = parent->LocalRect();
    Vector2 fraction = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.Min() + fraction * Vector2(pr.width, pr.height);
}

void LayoutRect::AdoptExternalMove() const {
    if (_driven || IsDestroyed()) return;
    Vector3 local = Object().LocalPosition();
    if (!_bWritten) {
        // Never laid out and never given an anchored position: the object's own placement is the one to keep.
        if (!_bAnchoredSet) {
            _anchoredPosition = Vector2(local.x, local.y) - AnchorReference();
            _bAnchoredSet = true;
        }
        return;
    }
    if (local.x != _written.x || local.y != _written.y)
        _anchoredPosition = Vector2(local.x, local.y) - _writtenReference;
}

void LayoutRect::ApplyLayout() {
    if (_driven || IsDestroyed()) return;
    AdoptExternalMove();
    Vector2 reference = AnchorReference();
    Vector3 local = Object().LocalPosition();
    local.x = reference.x + _anchoredPosition.x;
    local.y = reference.y + _anchoredPosition.y;
    Object().SetLocalPosition(local);
    _bWritten = true;
    _written = {local.x, local.y};
    _writtenReference = reference;
}

void LayoutRect::ApplyLayoutUpwards() {
    std::vector<LayoutRect*> chain;
    for (LayoutRect* r = this; r; r = r->ParentRect().Get()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        LayoutRect* r = *it;
        if (auto canvas = r->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
            canvas->PlaceRoot();
        else
            r->ApplyLayout();
    }
}

void LayoutRect::SetDriven(bool driven, Vector2 size) {
    _driven = driven;
    _drivenSize = size;
}

}  // namespace Engine
