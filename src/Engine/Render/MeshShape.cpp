/*
 * Converts mesh kinds to and from text through one table, and gives MeshShape the equality and
 * hash that let it key an unordered map.
 */
#include "Engine/Render/MeshShape.h"

#include <cstring>
#include <functional>

namespace Engine {

namespace {
struct KindName {
    MeshKind Kind;
    const char* Name;
};
constexpr KindName KindNames[] = {
    {MeshKind::Box, "box"},           {MeshKind::RoundedBox, "roundedBox"},
    {MeshKind::Cylinder, "cylinder"}, {MeshKind::Sphere, "sphere"},
    {MeshKind::Cone, "cone"},         {MeshKind::Capsule, "capsule"},
    {MeshKind::Plane, "plane"},
};
}  // namespace

const char* MeshKindName(MeshKind kind) {
    for (const auto& k : KindNames)
        if (k.Kind == kind) return k.Name;
    return "?";
}

// The match is exact, case included: "Box" gives nothing.
std::optional<MeshKind> MeshKindFromName(std::string_view name) {
    for (const auto& k : KindNames)
        if (name == k.Name) return k.Kind;
    return std::nullopt;
}

bool MeshShape::operator==(const MeshShape& other) const {
    return Kind == other.Kind && Size == other.Size && Radius == other.Radius && Segments == other.Segments;
}

size_t MeshShapeHash::operator()(const MeshShape& shape) const {
    size_t h = std::hash<int>()(static_cast<int>(shape.Kind));
    // The running hash feeds each step, so order counts: sizes (1, 2, 1) and (2, 1, 1) normally
    // hash apart. Every field compared by operator== goes in, and equal shapes hash equal.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f : {shape.Size.x, shape.Size.y, shape.Size.z, shape.Radius}) mix(std::hash<float>()(f));
    mix(std::hash<int>()(shape.Segments));
    return h;
}

}  // namespace Engine
