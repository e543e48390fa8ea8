/*
 * Places a root canvas over what it covers, lays out the rectangles under it in one pass, and
 * lists its drawable elements. Questions about the hierarchy go through Linked, which keeps its
 * answers until the structure version changes. Nested canvases take their space and event camera
 * from the root, and their rectangles are placed by the root's pass. The late frame update runs
 * that pass: PlaceRoot first, then the entries from parent to child, as a rectangle needs its
 * parent's shape. The element list is kept separately, by the subtree stamp.
 */
#include "Engine/UI/Canvas.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Fields.h"
#include "Engine/Screen.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ResolutionScaler.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

namespace Engine {

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("_space", _space);
    v.Field("_camera", _camera);
    v.Field("_planeDistance", _planeDistance);
    v.Field("_sortingOrder", _sortingOrder);
    v.Field("_bOverrideSorting", _bOverrideSorting);
    v.Field("_scaleFactor", _scaleFactor);
}

// A canvas coming or going changes which one is nearest for the objects below it, so links kept
// under the old version must be looked up again.
Canvas::Canvas() { LayoutRect::StructureChanged(); }

Canvas::~Canvas() { LayoutRect::StructureChanged(); }

const Canvas::Links& Canvas::Linked() const {
    if (_links.Version != LayoutRect::StructureVersion()) {
        SceneObject* parent = Object().Parent().Get();
        // The search starts at the parent, since Of would otherwise find this canvas itself.
        _links.Above = parent ? Of(*parent).Get() : nullptr;
        _links.Scaler = GetComponent<ResolutionScaler>().Get();
        _links.Rect = GetComponent<LayoutRect>().Get();
        _links.Version = LayoutRect::StructureVersion();
    }
    return _links;
}

Canvas* Canvas::CanvasAbove() const { return Linked().Above; }

LayoutRect* Canvas::OwnRect() const { return Linked().Rect; }

const std::vector<Canvas::Element>& Canvas::Elements() {
    // The flag covers the first call, when the stamp's starting value of 0 says nothing about a
    // list.
    if (!_bElementsKept || _elementsStamp != Object().SubtreeStamp()) {
        _elements.clear();
        _elementGroups.clear();
        CollectElements(Object(), true);
        _elementsStamp = Object().SubtreeStamp();
        _bElementsKept = true;
    }
    return _elements;
}

// Appends the object, its graphics and then its children, depth first. An object with one image
// and a child holding one text gives Object 0, Image 1, Object 2, Text 3; both objects get End 4,
// so a reader can skip a whole subtree by jumping there. Entries are reached again by index,
// because the vector may move its storage as it grows.
void Canvas::CollectElements(SceneObject& object, bool root) {
    const size_t at = _elements.size();
    const size_t groups = _elementGroups.size();
    Canvas* nested = root ? nullptr : object.GetComponent<Canvas>().Get();
    _elements.push_back({Element::Kind::Object, 0, static_cast<uint32_t>(groups), 0, &object, nested});
    // Groups are gathered before the children add theirs, so this object's groups lie side by side
    // from FirstGroup on.
    for (const auto& component : object.Components()) {
        if (auto* group = ComponentClass::Cast<CanvasGroup>(component.get())) _elementGroups.push_back(group);
    }
    _elements[at].GroupCount = static_cast<uint32_t>(_elementGroups.size() - groups);
    for (const auto& component : object.Components()) {
        if (ComponentClass::Cast<ScreenImage>(component.get()))
            _elements.push_back({Element::Kind::Image, 0, 0, 0, nullptr, component.get()});
        if (ComponentClass::Cast<ScreenText>(component.get()))
            _elements.push_back({Element::Kind::Text, 0, 0, 0, nullptr, component.get()});
    }
    for (int i = 0; i < object.ChildCount(); ++i) CollectElements(*object.Child(i), false);
    // Only the object's own entry is left, so it goes, along with the groups gathered for it.
    if (_elements.size() == at + 1) {
        // Nothing is drawn on this object or below it: whatever hides it does not matter.
        _elements.pop_back();
        _elementGroups.resize(groups);
        return;
    }
    _elements[at].End = static_cast<uint32_t>(_elements.size());
}

void Canvas::OnCreated() {
    // PlaceRoot does nothing on an object without a rectangle, so each created canvas gets one.
    if (!GetComponent<LayoutRect>()) Object().AddComponent<LayoutRect>();
}

void Canvas::OnLateFrameUpdate() {
    // Late in the frame, after scripts, tweens and animations have moved things, so drawing sees this frame's
    // layout.
    if (IsRootCanvas()) UpdateLayout();
}

Ref<Canvas> Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(true); }

bool Canvas::IsRootCanvas() const { return !Linked().Above; }

Ref<Canvas> Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* above = root->Linked().Above) root = above;
    return Ref<Canvas>(root);
}

int Canvas::EffectiveSortingOrder() const {
    // Climbs until a canvas overrides the order or is the root, whose own order counts in any
    // case.
    if (_bOverrideSorting || IsRootCanvas()) return _sortingOrder;
    return Linked().Above->EffectiveSortingOrder();
}

float Canvas::ScaleFactor() const {
    // The link is kept while the scaler is switched on and off, so Enabled is asked on each call.
    if (ResolutionScaler* scaler = Linked().Scaler; scaler && scaler->Enabled()) return scaler->ScaleFor(PixelSize());
    return _scaleFactor;
}

CanvasSpace Canvas::EffectiveSpace() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->EffectiveSpace();
    if (_space == CanvasSpace::ScreenCamera && !_camera) return CanvasSpace::ScreenOverlay;
    return _space;
}

// A screen-camera root without a camera has already become an overlay in EffectiveSpace, so it
// gets no event camera here. A world root without one falls back to the main camera.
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
    // At 1920 by 1080 pixels and a scale of 1.5 the rectangle is 1280 by 720 units. A scale of
    // zero or less counts as 1, which avoids the division by zero.
    return PixelSize() / (scale > 0 ? scale : 1.0f);
}

void Canvas::PlaceRoot() {
    auto rect = GetComponent<LayoutRect>();
    if (!rect) return;
    if (!IsRootCanvas() || _space == CanvasSpace::World) {
        // A canvas that was nested or switched to world space after being a screen root gets its
        // rectangle back under its own fields.
        if (rect->IsDriven()) rect->SetDriven(false);
        return;
    }
    const Vector2 size = RootSize();
    // From here the canvas owns the rectangle's size and pose; ApplyLayout leaves a driven
    // rectangle alone.
    rect->SetDriven(true, size);
    SceneObject& o = Object();
    Vector3 parentScale = o.Parent() ? o.Parent()->LossyScale() : Vector3(1, 1, 1);
    float worldPerUnit;
    if (EffectiveSpace() == CanvasSpace::ScreenCamera) {
        // On the plane at the plane distance, just covering what the camera sees there.
        const Camera& camera = *_camera;
        const SceneObject& eye = camera.Object();
        // With a perspective camera of 90 degrees and a plane distance of 100, the visible height
        // is 2 * 100 * tan(45) = 200. A canvas 800 units high then gets 0.25 world units per
        // canvas unit.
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
    // Dividing by the parent's world scale cancels it, so the canvas ends up at worldPerUnit
    // whatever it hangs under.
    o.SetLocalScale(Vector3(worldPerUnit, worldPerUnit, worldPerUnit) / parentScale);
}

// Lists the object's rectangles before those of its children and passes down the index of the
// first one. An object without a rectangle passes -1, so its children have no parent entry; this
// matches Relink, which looks only at the direct parent object. Nested canvases are walked through
// like other objects.
void Canvas::CollectEntries(SceneObject& object, int parent, bool root) {
    int first = -1;
    for (auto& rect : object.GetComponents<LayoutRect>()) {
        rect->Linked();  // a rectangle that has another parent now is marked to be placed again
        if (first < 0) first = static_cast<int>(_entries.size());
        _entries.push_back({rect.Get(), parent, root, false});
    }
    for (int i = 0; i < object.ChildCount(); ++i) CollectEntries(*object.Child(i), first, false);
}

void Canvas::UpdateLayout() {
    PlaceRoot();
    if (_entriesVersion != LayoutRect::StructureVersion()) {
        _entries.clear();
        CollectEntries(Object(), -1, true);
        _entriesVersion = LayoutRect::StructureVersion();
    }
    // Parents come before their children, so one walk down the list is one pass from the top down. A rectangle is
    // placed again when it was written, moved from outside, never placed, or when its parent rectangle changed
    // shape (its anchors then point elsewhere); the others would be written just where they are.
    for (LayoutEntry& entry : _entries) {
        // Cleared ahead of the skips below, so children never read an answer left from the last
        // pass.
        entry.bChanged = false;
        LayoutRect& rect = *entry.Rect;
        if (rect.IsDestroyed()) continue;
        if (!rect.Object().ActiveInHierarchy()) {
            // Left alone while hidden, like a full pass would; placed again when shown.
            rect.MarkDirty();
            continue;
        }
        const bool parentChanged = entry.Parent >= 0 && _entries[static_cast<size_t>(entry.Parent)].bChanged;
        if (!entry.bRoot && !parentChanged && !rect.NeedsPlacing()) continue;
        rect.ApplyLayout();
        rect._bLayoutDirty = false;
        const Rect now = rect.LocalRect();
        // The local rectangle depends on size and pivot, not on position. A parent that only moved
        // therefore counts as unchanged, and its children follow through their transforms without
        // being placed again. The first pass counts as a change, as there is nothing to compare
        // with.
        entry.bChanged = !rect._bPassRect || std::memcmp(&now, &rect._passRect, sizeof now) != 0;
        rect._bPassRect = true;
        rect._passRect = now;
    }
}

void Canvas::UpdateAllLayouts() {
    // Nested canvases are skipped because the root's entries already hold their rectangles.
    for (auto& canvas : ComponentRegistry::FindAll<Canvas>())
        if (canvas->IsRootCanvas()) canvas->UpdateLayout();
}

}  // namespace Engine
