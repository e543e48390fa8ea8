#pragma once

#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Engine {

class Canvas;
class PointerReceiver;
class SceneComponent;
class SceneObject;
class ScreenGraphic;

// One screen element under a point.
struct PointerHit {
    Ref<SceneObject> Object;     // the element's object
    Ref<ScreenGraphic> Graphic;  // the pointer target that was hit
    Ref<Canvas> OwnerCanvas;     // the canvas it belongs to
    int SortingOrder = 0;        // its canvas's sorting order
    Vector2 ScreenPosition{0, 0};
    Vector3 WorldPosition{0, 0, 0};
    float Distance = 0;  // along the ray from the camera (0 on overlays)
};

// The screen UI's view of the pointer: which screen elements lie under a point, whether the pointer is over one
// (so a board tap is not taken), and the press, release and click dispatch to buttons.
//
// An element catches the pointer when its object is active, its graphic is enabled and a pointer target, every
// canvas group above it blocks the pointer, its canvas is enabled, and the point falls inside its rectangle. Hits
// are listed topmost first: overlay canvases above the others, then higher sorting orders, then nearer camera
// planes, then the canvas made later, and within one canvas later in the hierarchy (later siblings and children
// draw over earlier ones).
class ScreenPointer {
public:
    // Every element under `screenPosition`, topmost first, into `results` (cleared first; kept by callers between
    // frames so it does not allocate each time).
    static void HitAll(Vector2 screenPosition, std::vector<PointerHit>& results);
    static bool IsOverElement(Vector2 screenPosition);
    // Whether the primary pointer is over a screen element now.
    static bool IsPointerOverElement();
    // The topmost element under a point, or empty.
    static Ref<SceneObject> TopmostAt(Vector2 screenPosition);

    // Runs this frame's dispatch once: hover enter and exit, press, release and click. Buttons call it from their
    // frame update, so it runs before the first button's update of each frame; further calls in that frame do
    // nothing.
    static void Dispatch();

    // The receiver's object under the pointer, the one pressed (until the release) and the selected one.
    static Ref<SceneObject> Hovered();
    static Ref<SceneObject> Pressed();
    static Ref<SceneObject> Selected();
    // Selects an element (or none), telling the old and the new one.
    static void SetSelected(const Ref<SceneObject>& object);

    // Whether the receiver of `object` is the one held down now.
    static bool IsPressing(const SceneObject& object);
    static bool IsHovering(const SceneObject& object);

    static void Reset();

private:
    // The first pointer receiver on the object or above it, with the object that holds it.
    static PointerReceiver* ReceiverOf(SceneObject* object, Ref<SceneObject>& holder);
    static Ref<SceneObject> ReceiverAt(Vector2 screenPosition, PointerReceiver*& receiver);
};

}  // namespace Engine
