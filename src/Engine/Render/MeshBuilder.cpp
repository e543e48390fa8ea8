#include "Engine/Render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

class Builder {
public:
    explicit Builder(Vector3 size) {
        float s = std::max({size.x, size.y, size.z, 1e-6f});
        _minArea = 1e-6f * s * s;
    }

    uint32_t Add(Vector3 position, Vector3 normal) {
        float length = glm::length(normal);
        _vertices.push_back({position, length > 0 && std::isfinite(length) ? normal / length : Vector3{0, 1, 0}});
        return static_cast<uint32_t>(_vertices.size() - 1);
    }

    // Keeps the outward winding whatever order the caller gives, and drops slivers (poles, zero-length bands).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = _vertices[a];
        const auto& vb = _vertices[b];
        const auto& vc = _vertices[c];
        Vector3 cross = glm::cross(vb.Position - va.Position, vc.Position - va.Position);
        if (glm::length(cross) < _minArea) return;
        if (glm::dot(cross, va.Normal + vb.Normal + vc.Normal) < 0) std::swap(b, c);
        _indices.insert(_indices.end(), {a, b, c});
    }

    // A (rows+1) x (cols+1) sheet of vertices from `at(row, col)`, stitched into quads.
    void Grid(int rows, int cols, const std::function<MeshVertex(int, int)>& at) {
        uint32_t first = static_cast<uint32_t>(_vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                MeshVertex v = at(r, c);
                Add(v.Position, v.Normal);
            }
        auto index = [&](int r, int c) { return first + static_cast<uint32_t>(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                Triangle(index(r, c), index(r, c + 1), index(r + 1, c + 1));
                Triangle(index(r, c), index(r + 1, c + 1), index(r + 1, c));
            }
    }

    // A flat disc in the x-z plane at height y, facing up or down.
    void Disc(float y, float rx, float rz, int segments, bool up) {
        Vector3 n{0, up ? 1.0f : -1.0f, 0};
        uint32_t centre = Add({0, y, 0}, n);
        uint32_t first = static_cast<uint32_t>(_vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            Add({rx * std::cos(t), y, rz * std::sin(t)}, n);
        }
        for (int i = 0; i < segments; ++i) Triangle(centre, first + i, first + i + 1);
    }

    std::shared_ptr<const Mesh> Finish() {
        return std::make_shared<const Mesh>(std::move(_vertices), std::move(_indices));
    }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    float _minArea;
};

// The six faces of an axis-aligned box, each as a grid over `coords` (per axis, from -half to +half); `place`
// turns a point on the box's surface into the final vertex.
void BoxFaces(Builder& b, Vector3 half, const std::vector<float>& cu, const std::vector<float>& cv,
              const std::vector<float>& cw, const std::function<MeshVertex(Vector3, Vector3)>& place) {
    const std::vector<float>* axes[3] = {&cu, &cv, &cw};
    for (int axis = 0; axis < 3; ++axis) {
        int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        const auto& c1 = *axes[a1];
        const auto& c2 = *axes[a2];
        for (float sign : {-1.0f, 1.0f}) {
            int rows = static_cast<int>(c1.size()) - 1, cols = static_cast<int>(c2.size()) - 1;
            b.Grid(rows, cols, [&](int r, int c) {
                Vector3 p{0};
                p[axis] = sign * half[axis];
                p[a1] = c1[r] * half[a1];
                p[a2] = c2[c] * half[a2];
                Vector3 faceNormal{0};
                faceNormal[axis] = sign;
                return place(p, faceNormal);
            });
        }
    }
}

std::shared_ptr<const Mesh> BuildBox(Vector3 size) {
    Builder b(size);
    Vector3 half = size * 0.5f;
    std::vector<float> unit{-1, 1};
    BoxFaces(b, half, unit, unit, unit, [](Vector3 p, Vector3 n) { return MeshVertex{p, n}; });
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildRoundedBox(Vector3 size, float radius, int segments) {
    Vector3 half = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (r <= 0) return BuildBox(size);
    Builder b(size);
    // Per axis, grid lines spaced so that after rounding they sit at even angles on the corner arcs:
    // a point at the inner edge plus r * tan(angle) lands, once pushed onto the arc, at that angle.
    auto coords = [&](float h) {
        std::vector<float> out;
        float inner = (h - r) / h;
        for (int j = segments; j >= 0; --j)
            out.push_back(-inner - (r / h) * std::tan(0.25f * Pi * static_cast<float>(j) / segments));
        for (int j = 0; j <= segments; ++j)
            out.push_back(inner + (r / h) * std::tan(0.25f * Pi * static_cast<float>(j) / segments));
        return out;
    };
    Vector3 innerHalf = half - Vector3(r);
    BoxFaces(b, half, coords(half.x), coords(half.y), coords(half.z), [&](Vector3 p, Vector3 faceNormal) {
        Vector3 inner = glm::clamp(p, -innerHalf, innerHalf);
        Vector3 d = p - inner;
        Vector3 n = glm::length(d) > 1e-9f ? glm::normalize(d) : faceNormal;
        return MeshVertex{inner + n * r, n};
    });
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildCylinder(Vector3 size, int segments) {
    Builder b(size);
    float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
    b.Grid(1, segments, [&](int r, int c) {
        float t = 2 * Pi * static_cast<float>(c) / static_cast<float>(segments);
        float y = r == 0 ? -hy : hy;
        return MeshVertex{{rx * std::cos(t), y, rz * std::sin(t)}, {std::cos(t) / rx, 0, std::sin(t) / rz}};
    });
    b.Disc(hy, rx, rz, segments, true);
    b.Disc(-hy, rx, rz, segments, false);
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildCone(Vector3 size, int segments) {
    Builder b(size);
    float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f, h = size.y;
    b.Grid(1, segments, [&](int r, int c) {
        float t = 2 * Pi * static_cast<float>(c) / static_cast<float>(segments);
        // Side normal of a cone of radius R and height H: (cos t * H / R, 1, sin t * H / R), scaled for ellipses.
        Vector3 n{std::cos(t) * h / rx, 1, std::sin(t) * h / rz};
        Vector3 p = r == 0 ? Vector3{rx * std::cos(t), -hy, rz * std::sin(t)} : Vector3{0, hy, 0};
        return MeshVertex{p, n};
    });
    // The tip row is one point repeated per slice, each copy with its slice's normal, so the side shades smoothly.
    b.Disc(-hy, rx, rz, segments, false);
    return b.Finish();
}

// Latitude rings from the top pole down: `lat` gives (polar angle, vertical offset) for each ring.
std::shared_ptr<const Mesh> BuildRings(Vector3 size, Vector3 radii, int segments,
                                       const std::vector<std::pair<float, float>>& lat) {
    Builder b(size);
    b.Grid(static_cast<int>(lat.size()) - 1, segments, [&](int r, int c) {
        float theta = 2 * Pi * static_cast<float>(c) / static_cast<float>(segments);
        float phi = lat[r].first;
        Vector3 dir{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        return MeshVertex{dir * radii + Vector3{0, lat[r].second, 0}, dir / radii};
    });
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildSphere(Vector3 size, int segments) {
    int rings = std::max(2, segments / 2);
    std::vector<std::pair<float, float>> lat;
    for (int i = 0; i <= rings; ++i) lat.emplace_back(Pi * static_cast<float>(i) / static_cast<float>(rings), 0.0f);
    return BuildRings(size, size * 0.5f, segments, lat);
}

std::shared_ptr<const Mesh> BuildCapsule(Vector3 size, int segments) {
    float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
    float ry = std::min({rx, rz, hy});  // the caps are as tall as the capsule is thin
    float straight = hy - ry;
    int rings = std::max(1, segments / 4);
    std::vector<std::pair<float, float>> lat;
    for (int i = 0; i <= rings; ++i)
        lat.emplace_back(0.5f * Pi * static_cast<float>(i) / static_cast<float>(rings), straight);
    for (int i = 0; i <= rings; ++i)
        lat.emplace_back(0.5f * Pi + 0.5f * Pi * static_cast<float>(i) / static_cast<float>(rings), -straight);
    return BuildRings(size, {rx, ry, rz}, segments, lat);
}

std::shared_ptr<const Mesh> BuildPlane(Vector3 size) {
    Builder b({size.x, 0, size.z});
    float hx = size.x * 0.5f, hz = size.z * 0.5f;
    b.Grid(1, 1, [&](int r, int c) { return MeshVertex{{c == 0 ? -hx : hx, 0, r == 0 ? -hz : hz}, {0, 1, 0}}; });
    return b.Finish();
}

}  // namespace

std::shared_ptr<const Mesh> MeshBuilder::Build(const MeshShape& shape) {
    // A flat or negative side would give infinite normals on round kinds; a hair of thickness keeps them finite.
    Vector3 size = glm::max(shape.Size, Vector3(shape.Kind == MeshKind::Plane ? 0.0f : 1e-6f));
    auto pick = [&](int fallback, int least) {
        return std::clamp(shape.Segments > 0 ? shape.Segments : fallback, least, MaxSegmentsOf(shape.Kind));
    };
    switch (shape.Kind) {
        case MeshKind::Box:
            return BuildBox(size);
        case MeshKind::RoundedBox:
            return BuildRoundedBox(size, shape.Radius, pick(DefaultCornerSegments, 1));
        case MeshKind::Cylinder:
            return BuildCylinder(size, pick(DefaultRoundSegments, 3));
        case MeshKind::Sphere:
            return BuildSphere(size, pick(DefaultSphereSegments, 4));
        case MeshKind::Cone:
            return BuildCone(size, pick(DefaultRoundSegments, 3));
        case MeshKind::Capsule:
            return BuildCapsule(size, pick(DefaultSphereSegments, 4));
        case MeshKind::Plane:
            return BuildPlane(size);
    }
    return BuildBox(size);
}

}  // namespace Engine
