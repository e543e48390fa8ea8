/*
 * Turns anchors, pivot, anchored position and size delta into an object's local position and a
 * size. Setters store a field, mark the rectangle dirty and place it at once through ApplyLayout;
 * the canvas pass later places what else is dirty. Each placement remembers the position it wrote,
 * and a different position found later is taken as a move from outside and turned back into an
 * anchored position. Sizes are not stored but worked out up the parent chain, except on a driven
 * rectangle, whose size and pose come from its canvas.
 */
#include "Engine/UI/LayoutRect.h"

#include <cstring>
#include <vector>

#include "Engine/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"

namespace Engine {

void LayoutRect::VisitFields(FieldVisitor& v) {
    v.Field("_anchorMin", _anchorMin);
    v.Field("_anchorMax", _anchorMax);
    v.Field("_pivot", _pivot);
    v.Field("_anchoredPosition", _anchoredPosition);
    v.Field("_sizeDelta", _sizeDelta);
    // A rectangle read from a file is placed by its fields, not by the object's pose.
    _bAnchoredSet = true;
    // The fields may have been written (a file, a copy, the debug panel).
    MarkDirty();
}

// The sum changes when either count goes up, so one number is enough for the caches to compare.
uint64_t LayoutRect::StructureVersion() { return s_structureChanges + SceneObject::HierarchyVersion(); }

void LayoutRect::Relink() const {
    const SceneObject& o = Object();
    SceneObject* parent = o.Parent().Get();
    LayoutRect* parentRect = parent ? parent->GetComponent<LayoutRect>().Get() : nullptr;
    // Under another rectangle now: the anchors point into that one.
    if (parentRect != _links.ParentRect) MarkDirty();
    _links.ParentRect = parentRect;
    _links.CanvasHere = GetComponent<Canvas>().Get();
    _links.Groups.clear();
    for (auto& group : o.GetComponents<CanvasGroup>()) _links.Groups.push_back(group.Get());
    // Groups are listed from the nearest outwards: this object's own, then the parent's finished
    // list. Without a parent rectangle the objects above are walked instead, since a group or
    // canvas may still sit higher up.
    if (_links.ParentRect) {
        // The parent's links hold everything above it.
        const Links& above = _links.ParentRect->Linked();
        _links.Owner = _links.CanvasHere ? _links.CanvasHere : above.Owner;
        _links.Groups.insert(_links.Groups.end(), above.Groups.begin(), above.Groups.end());
    } else {
        _links.Owner = _links.CanvasHere ? _links.CanvasHere : (parent ? Canvas::Of(*parent).Get() : nullptr);
        for (SceneObject* p = parent; p; p = p->Parent().Get())
            for (auto& group : p->GetComponents<CanvasGroup>()) _links.Groups.push_back(group.Get());
    }
    _links.Version = StructureVersion();
}

bool LayoutRect::NeedsPlacing() const {
    if (_bLayoutDirty || !_bWritten) return true;
    // Moved from outside since the last write: the pass takes the move over at once, as a full pass would.
    Vector3 local = Object().LocalPosition();
    // Only x and y are compared, as layout never sets z itself.
    return local.x != _written.x || local.y != _written.y;
}

Vector2 LayoutRect::AnchoredPosition() const {
    AdoptExternalMove();
    return _anchoredPosition;
}

void LayoutRect::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetPivot(Vector2 pivot) {
    // Taken over while the old pivot still holds: for a rectangle never placed, the anchored
    // position is measured from AnchorReference, which depends on the pivot.
    AdoptExternalMove();
    _pivot = pivot;
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetAnchoredPosition(Vector2 position) {
    AdoptExternalMove();
    _anchoredPosition = position;
    _bAnchoredSet = true;
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetSizeDelta(Vector2 sizeDelta) {
    _sizeDelta = sizeDelta;
    MarkDirty();
    ApplyLayout();
}

// The offsets are the distances of the lower and upper corners from their anchors. With a size
// delta of 100, a pivot of 0.25 and an anchored position of 10, they are -15 and 85.
Vector2 LayoutRect::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }

Vector2 LayoutRect::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot); }

// Moves the lower corner and leaves the upper offset as it was. In the example above, a new lower
// offset of 5 is a shift of 20: the size delta becomes 80 and the position 25, so the upper offset
// is still 25 + 80 * 0.75 = 85.
void LayoutRect::SetOffsetMin(Vector2 offset) {
    Vector2 shift = offset - OffsetMin();
    _sizeDelta -= shift;
    _anchoredPosition += shift * (Vector2(1, 1) - _pivot);
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetOffsetMax(Vector2 offset) {
    Vector2 shift = offset - OffsetMax();
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
    MarkDirty();
    ApplyLayout();
}

void LayoutRect::SetSizeAlong(LayoutAxis axis, float size) {
    const int i = axis == LayoutAxis::Horizontal ? 0 : 1;
    LayoutRect* parent = Linked().ParentRect;
    float parentSize = parent ? parent->Size()[i] : 0.0f;
    // The reverse of the sum in Size. Under a parent 400 wide with anchors at 0.25 and 0.75, a
    // size of 250 needs a delta of 250 - 200 = 50. Without a parent, or with equal anchors, the
    // delta is the size.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    MarkDirty();
    ApplyLayout();
}

Vector2 LayoutRect::Size() const {
    const Links& links = Linked();
    // A root screen canvas's size follows the screen at once, not only at its next placement.
    if (Canvas* canvas = links.CanvasHere;
        canvas && canvas->IsRootCanvas() && canvas->EffectiveSpace() != CanvasSpace::World)
        return canvas->RootSize();
    if (_driven) return _drivenSize;
    if (LayoutRect* parent = links.ParentRect) return parent->Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return _sizeDelta;
}

Rect LayoutRect::LocalRect() const {
    Vector2 size = Size();
    // The pivot is the local origin: a width of 200 with a pivot of 0.25 runs from -50 to 150.
    Vector2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> LayoutRect::WorldCorners() const {
    // The chain above is placed first, because the transforms may still hold positions from before
    // a pending change.
    const_cast<LayoutRect*>(this)->ApplyLayoutUpwards();
    Rect r = LocalRect();
    const SceneObject& o = Object();
    return {o.TransformPoint({r.x, r.y, 0}), o.TransformPoint({r.x, r.y + r.height, 0}),
            o.TransformPoint({r.x + r.width, r.y + r.height, 0}), o.TransformPoint({r.x + r.width, r.y, 0})};
}

Ref<LayoutRect> LayoutRect::ParentRect() const { return Ref<LayoutRect>(Linked().ParentRect); }

Ref<Canvas> LayoutRect::OwnerCanvas() const { return Ref<Canvas>(Linked().Owner); }

// The point in the parent's space from which the anchored position is measured. In a centred
// parent 400 wide, anchors of 0.25 and 0.75 with a pivot of 0.5 give -200 + 0.5 * 400 = 0. Without
// a parent it is zero, so the anchored position equals the local one.
Vector2 LayoutRect::AnchorReference() const {
    LayoutRect* parent = Linked().ParentRect;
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
    // Measured from the reference of the last write, as the parent may have changed shape since.
    // Written at 30 from a reference of 10 and then moved to 50, the rectangle gets an anchored
    // position of 40.
    if (local.x != _written.x || local.y != _written.y)
        _anchoredPosition = Vector2(local.x, local.y) - _writtenReference;
}

void LayoutRect::ApplyLayout() {
    if (_driven || IsDestroyed()) return;
    // This must come before the write below, which would otherwise wipe out a move made from
    // outside.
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
    // Only this chain is placed, from the top down: the rest of a dirty tree stays marked for the next pass.
    const Links& links = Linked();
    if (links.ParentRect) links.ParentRect->ApplyLayoutUpwards();
    // A root canvas takes its pose from PlaceRoot, not from its anchors.
    if (Canvas* canvas = links.CanvasHere; canvas && canvas->IsRootCanvas())
        canvas->PlaceRoot();
    else
        ApplyLayout();
}

void LayoutRect::SetDriven(bool driven, Vector2 size) {
    // PlaceRoot calls this on every pass for a screen root, so only a real change of state or size
    // marks the rectangle dirty.
    if (driven != _driven || std::memcmp(&size, &_drivenSize, sizeof size) != 0) MarkDirty();
    _driven = driven;
    _drivenSize = size;
}

}  // namespace Engine
