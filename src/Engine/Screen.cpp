/*
 * Changes the static screen state that the header's getters read, so a new value shows on the next
 * query.
 */
#include "Engine/Screen.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    s_width = width > 0 ? width : 1;
    s_height = height > 0 ? height : 1;
    s_safeAreaSet = false;
    // A square screen, such as 500 by 500, counts as Portrait.
    s_orientation = s_width > s_height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetSafeArea(Rect area) {
    s_safeArea = area;
    s_safeAreaSet = true;
}

void Screen::Reset() {
    s_width = DefaultWidth;
    s_height = DefaultHeight;
    s_safeAreaSet = false;
    s_orientation = ScreenOrientation::Portrait;
    s_dpi = 160.0f;
}

}  // namespace Engine
