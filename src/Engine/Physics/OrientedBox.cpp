#include "Engine/Physics/OrientedBox.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Engine {
namespace {

// Edge pairs closer to parallel than this (squared sine of their angle) add no separating direction of their own:
// the face directions already decide, and a near-zero cross product would only add rounding noise.
constexpr float ParallelEdges = 1e-6f;

}  // namespace

OrientedBox OrientedBox::Aligned(Vector3 centre, Vector3 halfExtents) {
    OrientedBox box;
    box.Centre = centre;
    box.HalfExtents = glm::abs(halfExtents);
    return box;
}

Vector3 OrientedBox::AlignedHalfExtents() const {
    return glm::abs(Axes[0]) * HalfExtents.x + glm::abs(Axes[1]) * HalfExtents.y + glm::abs(Axes[2]) * HalfExtents.z;
}

bool OrientedBox::OverlapsAligned(Vector3 centre, Vector3 halfExtents) const {
    // Separating directions: the three world axes, this box's three axes and the nine cross products of their
    // edges. Any direction on which the projections do not strictly overlap separates the boxes.
    const Vector3 e = glm::abs(halfExtents);
    const Vector3& h = HalfExtents;
    const Vector3 d = Centre - centre;
    float r[3][3], a[3][3];  // r[i][j]: world axis i against box axis j
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Axes[j][i];
            a[i][j] = std::abs(r[i][j]);
        }
    for (int i = 0; i < 3; ++i) {
        float reach = e[i] + h.x * a[i][0] + h.y * a[i][1] + h.z * a[i][2];
        if (!(std::abs(d[i]) < reach)) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float reach = e.x * a[0][j] + e.y * a[1][j] + e.z * a[2][j] + h[j];
        if (!(std::abs(glm::dot(d, Axes[j])) < reach)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            if (1.0f - a[i][j] * a[i][j] < ParallelEdges) continue;
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float reachWorld = e[i1] * a[i2][j] + e[i2] * a[i1][j];
            float reachBox = h[j1] * a[i][j2] + h[j2] * a[i][j1];
            float gap = std::abs(d[i2] * r[i1][j] - d[i1] * r[i2][j]);
            if (!(gap < reachWorld + reachBox)) return false;
        }
    }
    return true;
}

bool OrientedBox::Enter(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    // Slabs in the box's own frame; the ray enters where the last slab is entered.
    const Vector3 offset = ray.Origin - Centre;
    float nearest = -std::numeric_limits<float>::infinity();
    float farthest = std::numeric_limits<float>::infinity();
    int enteredAxis = -1;
    float enteredSign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(offset, Axes[i]);
        float v = glm::dot(ray.Direction, Axes[i]);
        float half = HalfExtents[i];
        if (std::abs(v) < 1e-12f) {
            // Running along this slab: inside it all the way, or never (a ray along a face only grazes).
            if (!(std::abs(o) < half)) return false;
            continue;
        }
        float t0 = (-half - o) / v;
        float t1 = (half - o) / v;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > nearest) {
            nearest = t0;
            enteredAxis = i;
            enteredSign = v > 0 ? -1.0f : 1.0f;
        }
        if (t1 < farthest) farthest = t1;
        if (!(nearest < farthest)) return false;
    }
    if (enteredAxis < 0 || nearest < 0 || nearest > maxDistance) return false;
    distance = nearest;
    normal = Axes[enteredAxis] * enteredSign;
    return true;
}

}  // namespace Engine
