#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

// One RGBA pixel, 8 bits a channel.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 From(const Color& c);
    Color ToColor() const;
};

// A picture in memory: RGBA, 8 bits a channel, rows from the top as image files keep them.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});
    Image(int width, int height, std::vector<uint8_t> rgba);  // takes width * height * 4 bytes

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    const uint8_t* Data() const { return _pixels.data(); }
    uint8_t* Data() { return _pixels.data(); }
    const std::vector<uint8_t>& Bytes() const { return _pixels; }

    // x from the left, y from the top; out of range reads transparent black and writes nothing.
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 p);
    // The same with y from the bottom, as screen coordinates run.
    Rgba8 ScreenPixel(int x, int y) const { return Pixel(x, _height - 1 - y); }
    void FlipVertically();
    void Fill(Rgba8 p);

private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace Engine
