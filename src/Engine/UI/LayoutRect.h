#pragma once

#include <array>

#include "Engine/Math.h"
#include "Engine/SceneComponent.h"

namespace Engine {

class Canvas;

enum class LayoutAxis { Horizontal, Vertical };

// The layout rectangle of a screen element: where it sits inside its parent's rectangle (anchors, pivot, anchored
// position, size delta) and the rectangle that results. The anchors are fractions of the parent's rectangle; the
// pivot is the fraction of this rectangle that the anchored position places. The rectangle writes its object's
// local x and y; a move made on the object itself (a tween, a script) is taken over as a new anchored position.
class LayoutRect : public SceneComponent {
public:
    std::string_view TypeName() const override { return "Engine.LayoutRect"; }
    void VisitFields(FieldVisitor& visitor) override;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 sizeDelta);

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    // Each keeps the other corner where it is.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Makes the rectangle `size` long along `axis`, keeping the anchors and the pivot's place.
    void SetSizeAlong(LayoutAxis axis, float size);

    // The rectangle in the object's local units, measured from the pivot.
    Rect LocalRect() const;
    Vector2 Size() const;
    // The corners in the world, counter-clockwise from the bottom left: bottom left, top left, top right,
    // bottom right. The layout of every rectangle above is brought up to date first.
    std::array<Vector3, 4> WorldCorners() const;

    // The rectangle of the nearest layout rectangle above, or null at a root.
    Ref<LayoutRect> ParentRect() const;
    // The first canvas on this object or above it (inactive ones included), or null.
    Ref<Canvas> OwnerCanvas() const;

    // Writes the object's local position from the anchored position. Canvases call it down their trees; queries
    // call it up the chain they depend on.
    void ApplyLayout();
    // Brings the layout of this rectangle and of every one above it up to date, from the top down.
    void ApplyLayoutUpwards();

    // Set by a canvas that sizes and places its own rectangle: the size it gives, or none to release it.
    void SetDriven(bool driven, Vector2 size = {0, 0});
    bool IsDriven() const { return _driven; }

private:
    // Where the pivot sits in the parent's local units when the anchored position is zero.
    Vector2 AnchorReference() const;
    // Takes over a move made on the object since the last write.
    void AdoptExternalMove() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    bool _driven = false;
    Vector2 _drivenSize{0, 0};

    // Whether an anchored position was given before the first layout; without one the first layout keeps the
    // object where it stands.
    mutable bool _bAnchoredSet = false;
    // What the last layout wrote, to tell our own writes from moves made by others.
    bool _bWritten = false;
    Vector2 _written{0, 0};
    Vector2 _writtenReference{0, 0};
};

}  // namespace Engine
