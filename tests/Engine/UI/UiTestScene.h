/*
 * Builds screens for tests step by step: a canvas as the root, then rectangles or images below it.
 * Each builder returns the component it added, whose Object() serves as the parent in the next
 * call.
 */
#pragma once

#include <string>

#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ResolutionScaler.h"
#include "Engine/UI/ScreenImage.h"
#include "Support/EngineTest.h"

// Small builders for screens made in code: a canvas and rectangles placed on it.
namespace UiTest {

// Braced lists fill these fields in order. Size is added to the span between the anchors: with
// equal anchors it is the size itself, while anchors 0 to 1 with size 0 cover the parent.
struct Placement {
    Engine::Vector2 AnchorMin{0.5f, 0.5f};
    Engine::Vector2 AnchorMax{0.5f, 0.5f};
    Engine::Vector2 Pivot{0.5f, 0.5f};
    Engine::Vector2 Position{0, 0};
    Engine::Vector2 Size{100, 100};
};

// Makes an object without a parent, so among canvases of equal order the order of these calls
// matters.
inline Engine::Ref<Engine::Canvas> MakeCanvas(const std::string& name, int sortingOrder = 0,
                                              Engine::CanvasSpace space = Engine::CanvasSpace::ScreenOverlay) {
    auto obj = Engine::SceneObject::Create(name);
    obj->SetLayer(5);
    auto canvas = obj->AddComponent<Engine::Canvas>();
    canvas->SetSpace(space);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

// Without a placement the result is a 100 x 100 box centred on its parent.
inline Engine::Ref<Engine::LayoutRect> MakeRect(const std::string& name, Engine::SceneObject& parent,
                                                const Placement& p = {}) {
    auto obj = Engine::SceneObject::Create(name, &parent);
    auto rect = obj->AddComponent<Engine::LayoutRect>();
    rect->SetAnchors(p.AnchorMin, p.AnchorMax);
    rect->SetPivot(p.Pivot);
    rect->SetSizeDelta(p.Size);
    rect->SetAnchoredPosition(p.Position);
    return rect;
}

// A rectangle with an image that catches the pointer.
inline Engine::Ref<Engine::ScreenImage> MakeImage(const std::string& name, Engine::SceneObject& parent,
                                                  const Placement& p = {}) {
    auto rect = MakeRect(name, parent, p);
    return rect->Object().AddComponent<Engine::ScreenImage>();
}

// A placement that covers its parent.
inline Placement Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

}  // namespace UiTest
