// The grid the physics queries walk: whatever the boxes and the query, it must list every box the query can meet
// (a probe whose bounds share volume with it, a ray that passes through its bounds), each once, in ascending place.

#include "Engine/Physics/BoundsGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine;
using Bounds = BoundsGrid::Bounds;

namespace {

bool SharesVolume(const Bounds& b, Vector3 lo, Vector3 hi) {
    for (int i = 0; i < 3; ++i)
        if (!(b.Min[i] < hi[i] && lo[i] < b.Max[i])) return false;
    return true;
}

// Whether the ray passes through the bounds (their surface included) within maxDistance, in double precision.
bool RayMeets(const Bounds& b, Vector3 origin, Vector3 direction, float maxDistance) {
    double t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const double o = origin[i], d = direction[i], lo = b.Min[i], hi = b.Max[i];
        if (d == 0) {
            if (o < lo || o > hi) return false;
            continue;
        }
        double a = (lo - o) / d, c = (hi - o) / d;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

void ExpectAscendingAndHolding(std::span<const uint32_t> listed, const std::vector<uint32_t>& needed,
                               const std::string& what) {
    EXPECT_TRUE(std::adjacent_find(listed.begin(), listed.end(), std::greater_equal<>()) == listed.end())
        << what << ": not strictly ascending";
    for (uint32_t box : needed)
        EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), box)) << what << ": box " << box << " missing";
}

struct Board {
    const char* name;
    int boxes;
    float spread;    // boxes stand within [-spread, spread] on x and z, [0, spread / 4] on y
    float largest;   // largest box size along an axis
    bool onLattice;  // positions and sizes in steps of 0.1: many boxes touch, many bounds fall on cell edges
};

void PrintTo(const Board& board, std::ostream* out) { *out << board.name; }

}  // namespace

class BoundsGridLists : public ::testing::TestWithParam<Board> {};

TEST_P(BoundsGridLists, EveryBoxAQueryCanMeet) {
    const Board& board = GetParam();
    std::mt19937 random(1234);
    auto uniform = [&](float lo, float hi) {
        float v = std::uniform_real_distribution<float>(lo, hi)(random);
        return board.onLattice ? std::round(v * 10) / 10 : v;
    };
    std::vector<Bounds> bounds;
    for (int i = 0; i < board.boxes; ++i) {
        const Vector3 centre{uniform(-board.spread, board.spread), uniform(0, board.spread / 4),
                             uniform(-board.spread, board.spread)};
        const Vector3 half{uniform(0, board.largest / 2), uniform(0, board.largest / 2), uniform(0, board.largest / 2)};
        bounds.push_back({centre - half, centre + half});
    }
    // A floor under everything, a box of no size, and boxes no cell can hold.
    bounds.push_back({{-2 * board.spread, -1, -2 * board.spread}, {2 * board.spread, 0, 2 * board.spread}});
    bounds.push_back({{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}});
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    bounds.push_back({{-inf, 0, 0}, {inf, 0.1f, 0.1f}});
    bounds.push_back({{nan, 0, 0}, {nan, 0.1f, 0.1f}});

    // Built four times over the same list: as laid out; with every box nudged (most change cells); with one box
    // moved a hair and the outermost ones pushed a little past the edges of the grid (within the cells at its
    // edge); and with one box taken away.
    BoundsGrid grid;
    for (int build = 0; build < 4; ++build) {
        if (build == 1)
            for (Bounds& b : bounds) {
                const Vector3 nudge{uniform(-0.02f, 0.02f), uniform(-0.02f, 0.02f), uniform(-0.02f, 0.02f)};
                b.Min += nudge;
                b.Max += nudge;
            }
        if (build == 2) {
            bounds[bounds.size() / 2].Min.x += 1e-4f;
            Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (size_t i = 0; i + 4 < bounds.size(); ++i) {
                lo = glm::min(lo, bounds[i].Min);
                hi = glm::max(hi, bounds[i].Max);
            }
            for (size_t i = 0; i + 4 < bounds.size(); ++i)
                for (int axis = 0; axis < 3; ++axis) {
                    if (bounds[i].Max[axis] == hi[axis]) bounds[i].Max[axis] += 1e-3f;
                    if (bounds[i].Min[axis] == lo[axis]) bounds[i].Min[axis] -= 1e-3f;
                }
        }
        if (build == 3 && bounds.size() > 5) bounds.erase(bounds.begin() + 1);
        grid.Build(bounds);
        const std::string round = "build " + std::to_string(build) + " ";
        // A sliver at each corner of each box, inside it: the box must be listed.
        for (uint32_t i = 0; i < bounds.size(); ++i) {
            if (!std::isfinite(bounds[i].Min.x + bounds[i].Max.x)) continue;
            for (Vector3 corner : {bounds[i].Min, bounds[i].Max}) {
                const Vector3 sliver(1e-4f);
                auto listed = grid.Near(corner - sliver, corner + sliver);
                EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), i))
                    << round << "corner of box " << i << " missed";
            }
        }
        for (int q = 0; q < 400; ++q) {
            const Vector3 centre{uniform(-1.3f * board.spread, 1.3f * board.spread), uniform(-0.5f, board.spread / 3),
                                 uniform(-1.3f * board.spread, 1.3f * board.spread)};
            const Vector3 half = q % 50 == 0 ? Vector3(3 * board.spread)
                                             : Vector3{uniform(0, board.largest), uniform(0, board.largest / 2),
                                                       uniform(0, board.largest)};
            const Vector3 lo = centre - half, hi = centre + half;
            std::vector<uint32_t> needed;
            for (uint32_t i = 0; i < bounds.size(); ++i)
                if (SharesVolume(bounds[i], lo, hi)) needed.push_back(i);
            ExpectAscendingAndHolding(grid.Near(lo, hi), needed, round + "probe " + std::to_string(q));

            // Rays from inside the board and from far off (a camera above the front), some along an axis.
            Vector3 origin = q % 3 == 0 ? Vector3{uniform(-2, 2), 3 * board.spread, -4 * board.spread} : centre;
            Vector3 direction{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
            if (q % 7 == 0) direction = Vector3{0, 0, 1};
            if (q % 11 == 0) direction = Vector3{0, -1, 0};
            if (glm::length(direction) < 0.01f) direction = {1, 0, 0};
            direction = glm::normalize(direction);
            const float maxDistance = q % 5 == 0 ? inf : uniform(0, 10 * board.spread);
            needed.clear();
            for (uint32_t i = 0; i < bounds.size(); ++i)
                if (RayMeets(bounds[i], origin, direction, maxDistance)) needed.push_back(i);
            ExpectAscendingAndHolding(grid.AlongRay(origin, direction, maxDistance), needed,
                                      round + "ray " + std::to_string(q));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoundsGridLists,
                         ::testing::Values(Board{"shelf_sized", 400, 4, 0.4f, false},
                                           Board{"on_a_lattice", 400, 2, 0.4f, true},
                                           Board{"large_boxes", 40, 3, 2.5f, false},
                                           Board{"one_box", 1, 1, 0.3f, false},
                                           Board{"wide_and_sparse", 60, 300, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoundsGridLists, NothingBeforeABuildAndAfterAClear) {
    BoundsGrid grid;
    EXPECT_TRUE(grid.Near({-1, -1, -1}, {1, 1, 1}).empty());
    EXPECT_TRUE(grid.AlongRay({0, 0, -5}, {0, 0, 1}, 100).empty());
    const std::vector<Bounds> one{{{0, 0, 0}, {1, 1, 1}}};
    grid.Build(one);
    EXPECT_EQ(grid.Near({-1, -1, -1}, {1, 1, 1}).size(), 1u);
    grid.Clear();
    EXPECT_TRUE(grid.Near({-1, -1, -1}, {1, 1, 1}).empty());
}
