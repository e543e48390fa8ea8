/*
 * Polls the screen's safe area every frame and turns it into anchors, as fractions of the screen
 * size, when the area or orientation differs from the remembered one.
 */
#include "_Game/UI/Scripts/SafeAreaFitter.h"

namespace Game::UI {

void SafeAreaFitter::OnCreated() { _safeAreaContent = GetComponent<Engine::LayoutRect>(); }

void SafeAreaFitter::OnFrameUpdate() {
    if (!_safeAreaContent) return;
    const Engine::Rect safeArea = Engine::Screen::SafeArea();
    const Engine::ScreenOrientation orientation = Engine::Screen::Orientation();
    // The remembered orientation starts empty, so the first comparison never matches.
    if (safeArea.x == _lastSafeArea.x && safeArea.y == _lastSafeArea.y && safeArea.width == _lastSafeArea.width &&
        safeArea.height == _lastSafeArea.height && _screenOrientation == orientation)
        return;
    ApplySafeArea(safeArea);
    _lastSafeArea = safeArea;
    _screenOrientation = orientation;
}

void SafeAreaFitter::ApplySafeArea(Engine::Rect safeArea) {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    if (w <= 0 || h <= 0) return;
    // On a 1000 by 2000 screen, a full-width area at y 100 with height 1800 gives (0, 0.05) and
    // (1, 0.95).
    _safeAreaContent->SetAnchors({safeArea.x / w, safeArea.y / h},
                                 {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
}

}  // namespace Game::UI
