/*
 * Darkens the canvas around a target by sizing four panels about a rectangular hole.
 * StartHighlight turns the canvas on and passes two of the target's world corners to
 * AdjustBlackLayer, which converts them to canvas coordinates and sets the panels from them. The
 * hole is worked out once per call, so a target that moves needs another call.
 */
#include "_Game/UI/Scripts/UIHighlightLayer.h"

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenPoints.h"

namespace Game {

void UIHighlightLayer::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_canvas", _canvas);
    v.Field("_canvasRect", _canvasRect);
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_left", _left);
    v.Field("_right", _right);
    v.Field("_top", _top);
    v.Field("_bottom", _bottom);
    v.Field("_center", _center);
}

void UIHighlightLayer::OnCreated() {
    if (_canvas) _canvas->Object().SetActive(false);
}

void UIHighlightLayer::StartHighlight(const Engine::LayoutRect& targetRect, Engine::Vector2 margin) {
    if (_canvas) _canvas->Object().SetActive(true);
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    // Corner 0 is the lower left and corner 2 the opposite, upper right one.
    const auto corners = targetRect.WorldCorners();
    AdjustBlackLayer(corners[0], corners[2], margin);
}

void UIHighlightLayer::StopHighlight() {
    if (_canvas) _canvas->Object().SetActive(false);
}

Engine::Vector2 UIHighlightLayer::WorldToScreenPosition(Engine::Vector3 worldPosition) const {
    // Both conversions below must use the same camera, or the point would land elsewhere on the
    // canvas.
    const Engine::Camera* camera = _canvas ? _canvas->EventCamera().Get() : nullptr;
    const Engine::Vector2 screen = Engine::ScreenPoints::WorldToScreenPoint(camera, worldPosition);
    Engine::Vector2 local{0, 0};
    if (_canvasRect) Engine::ScreenPoints::ScreenPointToLocalPointInRect(*_canvasRect, screen, camera, local);
    return local;
}

void UIHighlightLayer::AdjustBlackLayer(Engine::Vector3 targetLeftDownPos, Engine::Vector3 targetRightTopPos,
                                        Engine::Vector2 margin) {
    if (!_canvasRect) return;
    const Engine::Vector2 size = _canvasRect->Size();
    const float w = size.x, h = size.y;
    const Engine::Vector2 p1 = WorldToScreenPosition(targetLeftDownPos);
    const Engine::Vector2 p2 = WorldToScreenPosition(targetRightTopPos);
    // No clamping: a target partly off the canvas gives panels of negative size.
    const float l = w / 2 + p1.x - margin.x;
    // Local points count from the canvas centre, hence the added halves. On a 1000 by 600 canvas,
    // corners (-100, -50) and (100, 50) with a margin of 10 give l 390, b 240, r 390 and t 360: a
    // hole of 220 by 120.
    const float b = h / 2 + p1.y - margin.y;
    const float r = w - (margin.x + w / 2 + p2.x);
    const float t = margin.y + h / 2 + p2.y;
    if (_center) {
        _center->SetOffsetMin({l, b});
        // The maximum offset counts from the upper right corner, so it is negative inwards; t is
        // measured from the bottom, so h - t is the gap above the hole.
        _center->SetOffsetMax({-r, -(h - t)});
    }
    if (_left) _left->SetSizeAlong(Engine::LayoutAxis::Horizontal, l);
    if (_right) _right->SetSizeAlong(Engine::LayoutAxis::Horizontal, r);
    if (_top) {
        _top->SetOffsetMin({l, t});
        // Top and bottom span only the width between the side panels, so the translucent edges do
        // not overlap and darken twice.
        _top->SetOffsetMax({-r, 0});
    }
    if (_bottom) {
        _bottom->SetOffsetMin({l, 0});
        _bottom->SetOffsetMax({-r, -(h - b)});
    }
}

}  // namespace Game
