#pragma once

#include <optional>
#include <string_view>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/Screen.h"
#include "Engine/UI/LayoutRect.h"

namespace Game::UI {

// Keeps its rectangle inside the screen's safe area (clear of a notch, rounded corners and the home bar), and
// follows the safe area when it or the orientation changes.
class SafeAreaFitter : public Engine::SceneComponent {
public:
    std::string_view TypeName() const override { return "Game.UI.SafeAreaFitter"; }

protected:
    void OnCreated() override;
    void OnFrameUpdate() override;

private:
    void ApplySafeArea(Engine::Rect safeArea);

    Engine::Rect _lastSafeArea{0, 0, 0, 0};
    Engine::Ref<Engine::LayoutRect> _safeAreaContent;
    std::optional<Engine::ScreenOrientation> _screenOrientation;
};

}  // namespace Game::UI
