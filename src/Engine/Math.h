#pragma once

// Vector, rotation and colour types of the engine, and the few conversions every layer needs.
// Coordinates are left-handed: +x right, +y up, +z forward.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument on anything else.
    static Color FromHex(const std::string& hex);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// An axis-aligned rectangle: x, y is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

namespace Math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline const Quaternion Identity{1, 0, 0, 0};

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of FromEuler.
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// The rotation whose forward (+z) points along `forward` with `up` as close to up as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Matrix4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
bool Approximately(float a, float b, float epsilon = 1e-5f);
bool Approximately(Vector3 a, Vector3 b, float epsilon = 1e-5f);
std::string ToString(Vector3 v);  // "(x.xx, y.yy, z.zz)"
std::string ToString(Vector2 v);

}  // namespace Math
}  // namespace Engine
