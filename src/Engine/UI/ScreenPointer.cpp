#include "Engine/UI/ScreenPointer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/PointerReceiver.h"
#include "Engine/UI/ScreenGraphic.h"
#include "Engine/UI/ScreenPoints.h"

namespace Engine {
namespace {

struct PointerState {
    Ref<SceneObject> Hovered;
    Ref<SceneObject> Pressed;
    Ref<SceneObject> Selected;
    int64_t LastDispatchFrame = -1;
    std::vector<PointerHit> Scratch;
    // Every pointer-target graphic in the registry's order, active or not, as of ComponentRegistry::Changes() and
    // ScreenGraphic::TargetWrites() at TargetsAt: a graphic made, freed or given another flag lists them again.
    std::vector<ScreenGraphic*> Targets;
    bool bTargetsKept = false;
    std::pair<uint64_t, uint64_t> TargetsAt{0, 0};
};

PointerState& S() {
    static PointerState s;
    return s;
}

// A hit with what it is sorted by.
struct RankedHit {
    PointerHit Hit;
    bool bOverlay = false;
    const Canvas* Root = nullptr;
    size_t RootOrder = 0;   // canvases of one order and distance: the one made later is on top
    std::vector<int> Path;  // sibling indices from the root canvas's object down to the element
};

std::vector<int> PathFrom(const SceneObject& root, const SceneObject& element) {
    std::vector<int> path;
    for (const SceneObject* o = &element; o && o != &root; o = o->Parent().Get()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether every canvas from the element's own up to its root is enabled and active.
bool CanvasesShown(const Canvas& owner) {
    for (const Canvas* c = &owner; c; c = c->CanvasAbove())
        if (!c->IsActiveAndEnabled()) return false;
    return true;
}

bool Above(const RankedHit& a, const RankedHit& b) {
    if (a.bOverlay != b.bOverlay) return a.bOverlay;
    if (a.Hit.SortingOrder != b.Hit.SortingOrder) return a.Hit.SortingOrder > b.Hit.SortingOrder;
    if (a.Root != b.Root) {
        if (a.Hit.Distance != b.Hit.Distance) return a.Hit.Distance < b.Hit.Distance;
        return a.RootOrder > b.RootOrder;
    }
    return std::lexicographical_compare(b.Path.begin(), b.Path.end(), a.Path.begin(), a.Path.end());
}

}  // namespace

namespace {

// What a hit test needs of one canvas, worked out once for its run of elements (elements of one canvas mostly
// follow each other in the registry).
struct CanvasView {
    const Canvas* Of = nullptr;
    bool bShown = false;
    Camera* EventCamera = nullptr;
    CanvasSpace Space = CanvasSpace::ScreenOverlay;
};

// The pointer-target graphics, active or not, in the registry's order (see PointerState::Targets).
const std::vector<ScreenGraphic*>& PointerTargets() {
    auto& s = S();
    const std::pair<uint64_t, uint64_t> now{ComponentRegistry::Changes(), ScreenGraphic::TargetWrites()};
    if (!s.bTargetsKept || s.TargetsAt != now) {
        s.Targets.clear();
        for (SceneComponent* c : ComponentRegistry::FindAllRaw<ScreenGraphic>(true))
            if (auto* graphic = static_cast<ScreenGraphic*>(c); graphic->IsPointerTarget())
                s.Targets.push_back(graphic);
        s.bTargetsKept = true;
        s.TargetsAt = now;
    }
    return s.Targets;
}

// Calls hit(graphic, rect, canvas, view, local, distance) for every element under `screenPosition`, in the order
// of the registry; stops when it returns false.
template <class OnHit>
void ScanElements(Vector2 screenPosition, OnHit&& hit) {
    Canvas::UpdateAllLayouts();
    // Most elements are reached through the same camera (or none): its ray is worked out once.
    const Camera* rayCamera = nullptr;
    bool bRay = false;
    Ray ray;
    CanvasView view;
    for (ScreenGraphic* graphic : PointerTargets()) {
        if (!graphic->IsActiveAndEnabled()) continue;
        LayoutRect* rect = graphic->RectOrNull();
        Canvas* canvas = rect ? rect->OwnerCanvasOrNull() : nullptr;
        if (!canvas) continue;
        if (canvas != view.Of) {
            view.Of = canvas;
            view.bShown = CanvasesShown(*canvas);
            if (view.bShown) {
                view.EventCamera = canvas->EventCamera().Get();
                view.Space = canvas->EffectiveSpace();
            }
        }
        if (!view.bShown) continue;
        if (!CanvasGroup::EffectOn(*rect).BlocksPointer) continue;
        Camera* camera = view.EventCamera;
        // A world canvas is only reached through a camera.
        if (view.Space == CanvasSpace::World && !camera) continue;
        Vector2 local;
        float distance = 0;
        if (!bRay || camera != rayCamera) {
            ray = ScreenPoints::RayThrough(camera, screenPosition);
            rayCamera = camera;
            bRay = true;
        }
        if (!ScreenPoints::IntersectRectPlane(*rect, ray, camera == nullptr, local, distance)) continue;
        if (!graphic->HitsLocalPoint(local)) continue;
        if (!hit(*graphic, *canvas, view, local, distance)) return;
    }
}

}  // namespace

void ScreenPointer::HitAll(Vector2 screenPosition, std::vector<PointerHit>& results) {
    results.clear();
    std::vector<RankedHit> ranked;
    std::vector<const Canvas*> roots;
    bool bRoots = false;
    ScanElements(screenPosition,
                 [&](ScreenGraphic& graphic, Canvas& canvas, const CanvasView& view, Vector2 local, float distance) {
                     // The root canvases in the registry's order, listed once there is a hit to rank.
                     if (!bRoots) {
                         for (SceneComponent* c : ComponentRegistry::FindAllRaw<Canvas>())
                             if (auto* root = static_cast<Canvas*>(c); root->IsRootCanvas()) roots.push_back(root);
                         bRoots = true;
                     }
                     Canvas* root = canvas.RootCanvas().Get();
                     RankedHit r;
                     r.Hit.Object = graphic.Object().Self();
                     r.Hit.Graphic = Ref<ScreenGraphic>(&graphic);
                     r.Hit.OwnerCanvas = Ref<Canvas>(&canvas);
                     r.Hit.SortingOrder = canvas.EffectiveSortingOrder();
                     r.Hit.ScreenPosition = screenPosition;
                     r.Hit.WorldPosition = graphic.Object().TransformPoint({local.x, local.y, 0});
                     r.Hit.Distance = view.EventCamera ? distance : 0;
                     r.bOverlay = view.Space == CanvasSpace::ScreenOverlay;
                     r.Root = root;
                     r.RootOrder = static_cast<size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin());
                     r.Path = PathFrom(root->Object(), graphic.Object());
                     ranked.push_back(std::move(r));
                     return true;
                 });
    std::stable_sort(ranked.begin(), ranked.end(), Above);
    results.reserve(ranked.size());
    for (auto& r : ranked) results.push_back(std::move(r.Hit));
}

bool ScreenPointer::IsOverElement(Vector2 screenPosition) {
    bool bOver = false;
    ScanElements(screenPosition, [&](auto&&...) { return !(bOver = true); });
    return bOver;
}

bool ScreenPointer::IsPointerOverElement() { return IsOverElement(Input::PointerPosition()); }

Ref<SceneObject> ScreenPointer::TopmostAt(Vector2 screenPosition) {
    auto& scratch = S().Scratch;
    HitAll(screenPosition, scratch);
    return scratch.empty() ? Ref<SceneObject>() : scratch.front().Object;
}

PointerReceiver* ScreenPointer::ReceiverOf(SceneObject* object, Ref<SceneObject>& holder) {
    for (SceneObject* o = object; o; o = o->Parent().Get()) {
        for (auto& c : o->Components()) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            if (auto* receiver = ComponentClass::Cast<PointerReceiver>(c.get())) {
                holder = o->Self();
                return receiver;
            }
        }
    }
    holder.Reset();
    return nullptr;
}

Ref<SceneObject> ScreenPointer::ReceiverAt(Vector2 screenPosition, PointerReceiver*& receiver) {
    Ref<SceneObject> top = TopmostAt(screenPosition);
    Ref<SceneObject> holder;
    receiver = ReceiverOf(top.Get(), holder);
    return holder;
}

namespace {

PointerReceiver* Live(const Ref<SceneObject>& holder) {
    SceneObject* o = holder.Get();
    if (!o) return nullptr;
    for (auto& c : o->Components())
        if (auto* receiver = ComponentClass::Cast<PointerReceiver>(c.get()); receiver && !c->IsDestroyed())
            return receiver;
    return nullptr;
}

}  // namespace

void ScreenPointer::SetSelected(const Ref<SceneObject>& object) {
    auto& s = S();
    if (s.Selected == object) return;
    PointerReceiver* old = Live(s.Selected);
    s.Selected = object;
    if (old) old->OnDeselected();
    if (PointerReceiver* now = Live(object)) now->OnSelected();
}

void ScreenPointer::Dispatch() {
    auto& s = S();
    if (s.LastDispatchFrame == Time::FrameCount()) return;
    s.LastDispatchFrame = Time::FrameCount();
    const Vector2 position = Input::PointerPosition();

    PointerReceiver* over = nullptr;
    Ref<SceneObject> hovered = ReceiverAt(position, over);
    if (!(hovered == s.Hovered)) {
        PointerReceiver* old = Live(s.Hovered);
        s.Hovered = hovered;
        if (old) old->OnPointerExit();
        if (over) over->OnPointerEnter();
    }

    if (Input::PointerWentDown()) {
        s.Pressed.Reset();
        if (over && over->AcceptsPointer()) {
            s.Pressed = hovered;
            SetSelected(over->IsSelectable() ? hovered : Ref<SceneObject>());
            over->OnPointerDown();
        } else {
            SetSelected({});
        }
    }

    if (Input::PointerWentUp()) {
        Ref<SceneObject> pressed = s.Pressed;
        s.Pressed.Reset();
        if (PointerReceiver* receiver = Live(pressed)) {
            receiver->OnPointerUp();
            // A click needs the release over the element that took the press.
            PointerReceiver* under = nullptr;
            Ref<SceneObject> released = ReceiverAt(position, under);
            if (released == pressed && receiver->AcceptsPointer()) receiver->OnPointerClick();
        }
    }
}

Ref<SceneObject> ScreenPointer::Hovered() { return S().Hovered; }
Ref<SceneObject> ScreenPointer::Pressed() { return S().Pressed; }
Ref<SceneObject> ScreenPointer::Selected() { return S().Selected; }

bool ScreenPointer::IsPressing(const SceneObject& object) { return S().Pressed.Get() == &object; }
bool ScreenPointer::IsHovering(const SceneObject& object) { return S().Hovered.Get() == &object; }

void ScreenPointer::Reset() {
    auto& s = S();
    s.Hovered.Reset();
    s.Pressed.Reset();
    s.Selected.Reset();
    s.LastDispatchFrame = -1;
    s.Scratch.clear();
    s.Targets.clear();
    s.bTargetsKept = false;
}

}  // namespace Engine
