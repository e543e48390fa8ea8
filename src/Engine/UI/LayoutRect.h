#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Math.h"
#include "Engine/SceneComponent.h"

namespace Engine {

class Canvas;
class CanvasGroup;

enum class LayoutAxis { Horizontal, Vertical };

// The layout rectangle of a screen element: where it sits inside its parent's rectangle (anchors, pivot, anchored
// position, size delta) and the rectangle that results. The anchors are fractions of the parent's rectangle; the
// pivot is the fraction of this rectangle that the anchored position places. The rectangle writes its object's
// local x and y; a move made on the object itself (a tween, a script) is taken over as a new anchored position.
//
// Who is above whom (the parent rectangle, the owning canvas, the canvas groups above) is looked up once and kept
// until the screen trees change shape: a rectangle, canvas, canvas group or resolution scaler made or freed, or an
// object given another parent (StructureVersion()). Sizes are worked out from those links whenever asked, so a read
// right after a write is always up to date. Placing the object is the layout pass's work (Canvas::UpdateLayout),
// which redoes only the rectangles marked dirty, moved from outside or whose parent rectangle changed.
class LayoutRect : public SceneComponent {
public:
    LayoutRect() { StructureChanged(); }
    ~LayoutRect() override { StructureChanged(); }
    LayoutRect(const LayoutRect&) = delete;
    LayoutRect& operator=(const LayoutRect&) = delete;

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
    // The same canvas without a handle, or null.
    Canvas* OwnerCanvasOrNull() const { return Linked().Owner; }

    // Writes the object's local position from the anchored position. Canvases call it down their trees; queries
    // call it up the chain they depend on.
    void ApplyLayout();
    // Brings the layout of this rectangle and of every one above it up to date, from the top down.
    void ApplyLayoutUpwards();

    // Set by a canvas that sizes and places its own rectangle: the size it gives, or none to release it.
    void SetDriven(bool driven, Vector2 size = {0, 0});
    bool IsDriven() const { return _driven; }

    // The enabled-or-not canvas groups on this object and above it, nearest first, in the order their effect is
    // summed up.
    const std::vector<CanvasGroup*>& GroupsAbove() const { return Linked().Groups; }

    // Changes with every change of shape of the screen trees (see above); link caches compare against it.
    static uint64_t StructureVersion();
    static void StructureChanged() { ++s_structureChanges; }
    // Goes up with everything that can give a layout pass work below a root canvas's own rectangle: the trees'
    // shape, a rectangle marked dirty, an element moved from outside, an object shown or hidden. A pass over a
    // tree that finds it the same as when its last pass ended has nothing to place there.
    static uint64_t PassInputsVersion() { return StructureVersion() + s_dirtyMarks + SceneObject::WatchedChanges(); }

protected:
    void OnDestroyed() override { StructureChanged(); }

private:
    friend class Canvas;

    struct Links {
        uint64_t Version = 0;  // StructureVersion() when they were looked up; 0: never
        LayoutRect* ParentRect = nullptr;
        Canvas* CanvasHere = nullptr;  // the first canvas on this object
        Canvas* Owner = nullptr;       // the first canvas on this object or above it
        std::vector<CanvasGroup*> Groups;
    };
    const Links& Linked() const {
        if (_links.Version != StructureVersion()) Relink();
        return _links;
    }
    void Relink() const;
    // Whether the layout pass has to place this rectangle again.
    bool NeedsPlacing() const;
    void MarkDirty() const {
        if (!_bLayoutDirty) ++s_dirtyMarks;
        _bLayoutDirty = true;
    }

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

    mutable Links _links;
    // Set by every write to the fields; the layout pass places the rectangle and clears it.
    mutable bool _bLayoutDirty = true;
    // The local rectangle the last layout pass saw, to tell the children whether theirs moved.
    bool _bPassRect = false;
    Rect _passRect;

    static inline uint64_t s_structureChanges = 1;
    static inline uint64_t s_dirtyMarks = 0;
};

}  // namespace Engine
