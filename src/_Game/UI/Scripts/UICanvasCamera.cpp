#include "_Game/UI/Scripts/UICanvasCamera.h"

#include "Engine/Fields.h"
#include "Engine/UI/Canvas.h"
#include "_Game/Scripts/UICameraController.h"

namespace Game {

void UICanvasCamera::VisitFields(Engine::FieldVisitor& v) { v.Field("_planeDistance", _planeDistance); }

void UICanvasCamera::Bind() {
    auto canvas = GetComponent<Engine::Canvas>();
    if (!canvas || canvas->WorldCamera()) return;
    // Found without the not-found line: a scene without a screen camera simply keeps the canvas as an overlay.
    auto screen = Engine::ComponentRegistry::FindFirst<UICameraController>(true);
    if (!screen || !screen->Camera()) return;
    canvas->SetWorldCamera(screen->Camera());
    canvas->SetPlaneDistance(_planeDistance);
}

}  // namespace Game
