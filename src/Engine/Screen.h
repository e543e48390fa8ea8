#pragma once

#include "Engine/Math.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The screen (the window on desktop): size in pixels, the safe area and orientation. Tests set them directly.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static float Aspect() { return s_height > 0 ? static_cast<float>(s_width) / static_cast<float>(s_height) : 1.0f; }
    static Rect SafeArea() { return s_safeAreaSet ? s_safeArea : Rect{0, 0, float(s_width), float(s_height)}; }
    static ScreenOrientation Orientation() { return s_orientation; }
    static float Dpi() { return s_dpi; }

    // Resizing also resets the safe area to the whole screen unless one was set after it.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetOrientation(ScreenOrientation o) { s_orientation = o; }
    static void SetDpi(float dpi) { s_dpi = dpi; }
    static void Reset();

    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

private:
    static inline int s_width = DefaultWidth;
    static inline int s_height = DefaultHeight;
    static inline Rect s_safeArea{};
    static inline bool s_safeAreaSet = false;
    static inline ScreenOrientation s_orientation = ScreenOrientation::Portrait;
    static inline float s_dpi = 160.0f;
};

}  // namespace Engine
