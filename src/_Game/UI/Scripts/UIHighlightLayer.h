#pragma once

#include <string_view>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "_Game/Scripts/SceneSingleton.h"

namespace Game {

// A black layer over the screen with a rectangular hole around one target, made of four panels around the hole.
// The panels' layout: the canvas rectangle's pivot in its centre; the hole, the top and the bottom panel stretched
// over the whole canvas; the left and the right panel anchored to their edge over the full height.
class UIHighlightLayer : public SceneSingleton<UIHighlightLayer> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIHighlightLayer";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    void StartHighlight(const Engine::LayoutRect& targetRect, Engine::Vector2 margin);
    void StopHighlight();

    // Cuts the hole between two world corners of a target (lower left, upper right), `margin` wider each way.
    void AdjustBlackLayer(Engine::Vector3 targetLeftDownPos, Engine::Vector3 targetRightTopPos, Engine::Vector2 margin);

protected:
    void OnCreated() override;

private:
    Engine::Vector2 WorldToScreenPosition(Engine::Vector3 worldPosition) const;

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::LayoutRect> _canvasRect;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::LayoutRect> _left;
    Engine::Ref<Engine::LayoutRect> _right;
    Engine::Ref<Engine::LayoutRect> _top;
    Engine::Ref<Engine::LayoutRect> _bottom;
    Engine::Ref<Engine::LayoutRect> _center;
};

}  // namespace Game
