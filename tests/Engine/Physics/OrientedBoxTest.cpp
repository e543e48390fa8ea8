#include "Engine/Physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

std::vector<Vector3> Corners(const OrientedBox& b) {
    std::vector<Vector3> out;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2)
                out.push_back(b.Centre + b.Axes[0] * (b.HalfExtents.x * float(sx)) +
                              b.Axes[1] * (b.HalfExtents.y * float(sy)) + b.Axes[2] * (b.HalfExtents.z * float(sz)));
    return out;
}

// The gap between the two boxes' corner shadows on a direction: positive when they are apart on it.
float Gap(const std::vector<Vector3>& a, const std::vector<Vector3>& b, Vector3 axis) {
    auto span = [&](const std::vector<Vector3>& pts) {
        float lo = std::numeric_limits<float>::infinity(), hi = -lo;
        for (Vector3 p : pts) {
            float v = glm::dot(p, axis);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    auto [alo, ahi] = span(a);
    auto [blo, bhi] = span(b);
    return std::max(blo - ahi, alo - bhi);
}

}  // namespace

// The overlap test against a plain reference: the boxes' corners shadowed on every face and edge-pair direction.
// Pairs too close to touching to call either way are passed over.
TEST(OrientedBox, OverlapAgreesWithCornerShadowsForRandomTurnedBoxes) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> pos(-1.5f, 1.5f), size(0.05f, 1.0f), angle(0, 360);
    int decided = 0, overlapping = 0;
    for (int n = 0; n < 4000; ++n) {
        OrientedBox box;
        box.Centre = {pos(rng), pos(rng), pos(rng)};
        box.HalfExtents = {size(rng), size(rng), size(rng)};
        Quaternion q = Math::FromEuler({angle(rng), angle(rng), angle(rng)});
        for (int i = 0; i < 3; ++i) box.Axes[i] = q * Vector3{i == 0, i == 1, i == 2};
        const OrientedBox query = OrientedBox::Aligned({pos(rng) * 0.3f, 0, 0}, {size(rng), size(rng), size(rng)});

        const auto a = Corners(box), b = Corners(query);
        std::vector<Vector3> axes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, box.Axes[0], box.Axes[1], box.Axes[2]};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                Vector3 c = glm::cross(query.Axes[i], box.Axes[j]);
                if (glm::length(c) > 1e-3f) axes.push_back(glm::normalize(c));
            }
        float widest = -std::numeric_limits<float>::infinity();
        for (Vector3 axis : axes) widest = std::max(widest, Gap(a, b, axis));
        if (std::abs(widest) < 1e-4f) continue;
        ++decided;
        bool expected = widest < 0;
        overlapping += expected;
        ASSERT_EQ(box.OverlapsAligned(query.Centre, query.HalfExtents), expected) << "pair " << n;
    }
    // Both answers must have been exercised for the comparison to mean anything.
    EXPECT_GT(overlapping, 200);
    EXPECT_GT(decided - overlapping, 200);
}
