#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Engine/Math.h"

namespace Engine {

// The primitive families item models are built from.
enum class MeshKind : uint8_t { Box, RoundedBox, Cylinder, Sphere, Cone, Capsule, Plane };

const char* MeshKindName(MeshKind kind);
// "box", "roundedBox", "cylinder", "sphere", "cone", "capsule", "plane"; anything else gives nothing.
std::optional<MeshKind> MeshKindFromName(std::string_view name);

// One procedural mesh, and the key it is cached under. Every kind fills the box `Size` centred on the origin:
// round kinds stand on the y axis (a cylinder of Size (0.2, 0.5, 0.2) is 0.2 across and 0.5 high), a cone has its
// base at -y and its tip at +y, a plane lies in x-z facing +y.
struct MeshShape {
    MeshKind Kind = MeshKind::Box;
    Vector3 Size{1, 1, 1};
    float Radius = 0;  // corner radius of a rounded box (clamped to half the smallest side)
    int Segments = 0;  // steps around the axis (rounded box: steps per corner); 0 picks the kind's default

    bool operator==(const MeshShape& other) const;

    static MeshShape Box(Vector3 size) { return {MeshKind::Box, size, 0, 0}; }
    static MeshShape RoundedBox(Vector3 size, float radius, int segments = 0) {
        return {MeshKind::RoundedBox, size, radius, segments};
    }
    static MeshShape Cylinder(float diameter, float height, int segments = 0) {
        return {MeshKind::Cylinder, {diameter, height, diameter}, 0, segments};
    }
    static MeshShape Sphere(float diameter, int segments = 0) {
        return {MeshKind::Sphere, {diameter, diameter, diameter}, 0, segments};
    }
    static MeshShape Cone(float diameter, float height, int segments = 0) {
        return {MeshKind::Cone, {diameter, height, diameter}, 0, segments};
    }
    static MeshShape Capsule(float diameter, float height, int segments = 0) {
        return {MeshKind::Capsule, {diameter, height, diameter}, 0, segments};
    }
    static MeshShape Plane(float width, float depth) { return {MeshKind::Plane, {width, 0, depth}, 0, 0}; }
};

struct MeshShapeHash {
    size_t operator()(const MeshShape& shape) const;
};

}  // namespace Engine
