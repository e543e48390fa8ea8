#pragma once

#include <string>
#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Scripts/SceneSingleton.h"
#include "_Game/UI/Scripts/UIHighlightLayer.h"

namespace Game {

// The first level's coaching: a message in the middle of the screen and a tapping finger over the item to tap.
// Neither catches a tap: the player's finger goes through to the item under it.
class UITutorial : public SceneSingleton<UITutorial> {
public:
    static constexpr std::string_view FullTypeName = "Game.UITutorial";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    struct AnimatorHash {
        static int Tap();
    };

    void Show();
    void Hide();
    void ShowMidMessage(const std::string& text);
    void HideMidMessage();
    void ShowFinger();
    void HideFinger();
    void HideItemMessage();
    // Puts the finger over a point of the board (seen through the board camera), moved by the offsets in the
    // overlay's units.
    void SetFingerPosition(Engine::Vector3 pos, float offsetX, float offsetY);

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::SceneObject> _canvas;
    Engine::Ref<UIHighlightLayer> _highlightLayer;
    Engine::Ref<Engine::LayoutRect> _finger;
    Engine::Ref<Engine::StateAnimator> _fingerAnimator;
    Engine::Ref<Engine::SceneObject> _midMessage;
    Engine::Ref<Engine::StateAnimator> _midMessageAnimator;
    Engine::Ref<Engine::ScreenText> _midMessageText;
    Engine::Ref<Engine::SceneObject> _itemMessage;
    Engine::Ref<Engine::LayoutRect> _itemFinger;
};

}  // namespace Game
