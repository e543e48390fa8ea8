/*
 * Stores pixels as one tightly packed RGBA byte array and converts them to and from float colours.
 * The constructors keep the array at exactly width * height * 4 bytes, which the index arithmetic
 * in the other methods relies on.
 */
#include "Engine/Render/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

Rgba8 Rgba8::From(const Color& c) {
    // Clamps before scaling so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Image::Image(int width, int height, Rgba8 fill) : _width(std::max(0, width)), _height(std::max(0, height)) {
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    Fill(fill);
}

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : _width(std::max(0, width)), _height(std::max(0, height)), _pixels(std::move(rgba)) {
    // Compared with the clamped size, so a negative width or height only accepts an empty array.
    if (_pixels.size() != static_cast<size_t>(_width) * _height * 4)
        throw std::invalid_argument("Image pixel data does not match its size");
}

Rgba8 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // In a picture 3 wide, pixel (1, 2) starts at byte (2 * 3 + 1) * 4 = 28.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FlipVertically() {
    size_t row = static_cast<size_t>(_width) * 4;
    // Stops at half the height, or rows would be swapped back; an odd middle row stays put.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(_pixels.begin() + y * row, _pixels.begin() + (y + 1) * row,
                         _pixels.begin() + (_height - 1 - y) * row);
}

void Image::Fill(Rgba8 c) {
    for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
}

}  // namespace Engine
