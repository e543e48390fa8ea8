#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Engine {

class Camera;
class CanvasGroup;
class LayoutRect;
class ResolutionScaler;

// Where a canvas shows its elements.
enum class CanvasSpace {
    ScreenOverlay,  // screen pixels, over everything a camera draws
    ScreenCamera,   // covers the screen on a plane in front of a camera (an overlay when it has no camera)
    World,          // a rectangle in the world, such as the goal panels on a packing box
};

// The root of a tree of screen elements: how the tree is shown (space, camera, plane distance), the order it is
// drawn and hit in (sorting order), and its scale. A root canvas sizes and places its own layout rectangle to cover
// the screen; a canvas inside another one only gives its subtree a sorting order of its own when asked to.
//
// A root canvas lays its tree out in one pass from its own rectangle down (UpdateLayout): rectangles that were not
// written, not moved from outside and whose parent rectangle kept its shape are left as they are.
class Canvas : public SceneComponent {
public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::string_view TypeName() const override { return "Engine.Canvas"; }
    void VisitFields(FieldVisitor& visitor) override;

    CanvasSpace Space() const { return _space; }
    void SetSpace(CanvasSpace space) { _space = space; }
    // The camera of a screen-camera canvas, and the camera that world canvases are tapped through.
    const Ref<Camera>& WorldCamera() const { return _camera; }
    void SetWorldCamera(Ref<Camera> camera) { _camera = std::move(camera); }
    // Distance in front of the camera of a screen-camera canvas's plane.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // A canvas inside another one uses the outer canvas's order unless it overrides it.
    bool OverridesSorting() const { return _bOverrideSorting; }
    void SetOverrideSorting(bool value) { _bOverrideSorting = value; }
    // The order this canvas's elements are drawn and hit by.
    int EffectiveSortingOrder() const;

    // Canvas units per screen pixel of a root canvas: the resolution scaler's when one is on the object, else the
    // value set here (1 by default).
    float ScaleFactor() const;
    void SetScaleFactor(float scale) { _scaleFactor = scale; }

    bool IsRootCanvas() const;
    Ref<Canvas> RootCanvas();
    // How the canvas is really shown: a screen-camera canvas without a camera is an overlay.
    CanvasSpace EffectiveSpace() const;
    // The camera through which screen points reach this canvas: none for overlays.
    Ref<Camera> EventCamera() const;
    // Pixel size of what the canvas covers (the screen, or its camera's target).
    Vector2 PixelSize() const;
    // The size in canvas units of a root screen canvas's rectangle: the pixel size over the scale factor.
    Vector2 RootSize() const;

    // The first canvas on `object` or above it, inactive ones included; null when there is none.
    static Ref<Canvas> Of(const SceneObject& object);

    // A root canvas sizes and places its own rectangle; others leave theirs alone.
    void PlaceRoot();
    // Places the root and lays out every active rectangle below it.
    void UpdateLayout();
    // Lays out every active root canvas of the loaded scenes (before hit tests and drawing).
    static void UpdateAllLayouts();

    // The first canvas above this canvas's object (inactive ones included), or null at a root.
    Canvas* CanvasAbove() const;
    // The first layout rectangle on this canvas's object, or null; kept until the screen trees change shape.
    LayoutRect* OwnRect() const;

    // What this canvas's tree may draw, in hierarchy order, for the frame builder: each object that holds an image
    // or a text or leads to one, then those graphics in the order they were added, then its children's entries.
    // Objects with nothing drawn below them are left out. Whether each one shows (active, enabled, faded out,
    // a nested canvas switched off) is read when drawing; the list only says who is where. It is kept until the
    // tree changes shape (the canvas's object's SubtreeStamp()), so every object and component in it is alive.
    struct Element {
        enum class Kind : uint8_t { Object, Image, Text };
        Kind What;
        uint32_t End;         // Object: the index past the last entry of its subtree
        uint32_t FirstGroup;  // Object: its canvas groups, in ElementGroups() from here
        uint32_t GroupCount;
        SceneObject* Holder;        // Object: the object
        SceneComponent* Component;  // Object: a nested canvas on it (none on the root); Image, Text: the graphic
    };
    const std::vector<Element>& Elements();
    const std::vector<CanvasGroup*>& ElementGroups() const { return _elementGroups; }

protected:
    void OnCreated() override;
    void OnLateFrameUpdate() override;

private:
    CanvasSpace _space = CanvasSpace::ScreenOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _bOverrideSorting = false;
    float _scaleFactor = 1;

    // Looked up once per shape of the screen trees (LayoutRect::StructureVersion()).
    struct Links {
        uint64_t Version = 0;
        Canvas* Above = nullptr;
        ResolutionScaler* Scaler = nullptr;
        LayoutRect* Rect = nullptr;
    };
    const Links& Linked() const;
    mutable Links _links;

    // The rectangles of this canvas's tree (inactive ones included), each after the one on its parent object.
    struct LayoutEntry {
        LayoutRect* Rect;
        int Parent;     // the entry of the parent object's rectangle, or -1 when it has none
        bool bRoot;     // on the canvas's own object: placed on every pass
        bool bChanged;  // its local rectangle changed in this pass
    };
    void CollectEntries(SceneObject& object, int parent, bool root);
    std::vector<LayoutEntry> _entries;
    uint64_t _entriesVersion = 0;

    void CollectElements(SceneObject& object, bool root);
    std::vector<Element> _elements;
    std::vector<CanvasGroup*> _elementGroups;
    bool _bElementsKept = false;
    uint64_t _elementsStamp = 0;
};

}  // namespace Engine
