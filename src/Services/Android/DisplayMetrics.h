#pragma once

namespace Services::Android {

// The platform's display metrics record: pixel size and densities (scaled density includes the font scale).
struct DisplayMetrics {
    int WidthPixels = 0;
    int HeightPixels = 0;
    float Density = 1;
    float ScaledDensity = 1;
};

}  // namespace Services::Android
