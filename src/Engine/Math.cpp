/*
 * Parses hex colours and converts between quaternions, Euler angles and matrices. FromEuler and
 * ToEuler share one order, Ry * Rx * Rz, so a change to one must be matched in the other. Angles
 * are degrees at this interface, while glm works in radians.
 */
#include "Engine/Math.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Color Color::FromHex(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
        throw std::invalid_argument("Colour must look like #RRGGBB or #RRGGBBAA: " + hex);
    auto channel = [&](size_t i) {
        size_t used = 0;
        int v = std::stoi(hex.substr(i, 2), &used, 16);
        // stoi stops at the first character that is no hex digit: "1g" parses as 1 with used at 1,
        // and is refused here.
        if (used != 2) throw std::invalid_argument("Colour must look like #RRGGBB or #RRGGBBAA: " + hex);
        return static_cast<float>(v) / 255.0f;
    };
    Color c{channel(1), channel(3), channel(5), 1.0f};
    if (hex.size() == 9) c.a = channel(7);
    return c;
}

namespace Math {

Quaternion AngleAxis(float degrees, Vector3 axis) { return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis)); }

Quaternion FromEuler(Vector3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 ToEuler(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // Column-major: m[col][row]. Row 1, column 2 holds -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart: z
    // becomes 0 and y takes the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float deg = rad * Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle has just become almost 360; it counts as 0.
        if (deg >= 359.9999f) deg = 0;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis stands in: forward
    // (0, 1, 0) with the default up gives right (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3{0, 0, 1} == f ? Vector3{1, 0, 0} : Vector3{0, 0, 1}, f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Matrix4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    Matrix4 m = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    // Scale multiplies on the right, so a point is scaled first, then rotated, then moved.
    return glm::scale(m, scale);
}

bool Approximately(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }
bool Approximately(Vector3 a, Vector3 b, float epsilon) {
    return Approximately(a.x, b.x, epsilon) && Approximately(a.y, b.y, epsilon) && Approximately(a.z, b.z, epsilon);
}

std::string ToString(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string ToString(Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

}  // namespace Math
}  // namespace Engine
