/*
 * Checks the geometry that MeshBuilder makes for each kind of shape: its bounds, the direction of
 * its triangles and its normals, along with flat faces, zero sizes and segment limits. The closed
 * shapes go through one parameterised test, while the plane, which has no inside, has its own.
 * MeshCache is checked for handing out one mesh per distinct shape, and the names of the kinds for
 * reading back to the same kind.
 */
#include "Engine/Render/MeshBuilder.h"

#include <gtest/gtest.h>

#include "Engine/Render/MeshCache.h"

using namespace Engine;

namespace {

// Name becomes the suffix of the generated test's name, so it must be unique and made of letters,
// digits and underscores only.
struct ShapeCase {
    const char* Name;
    MeshShape Shape;
};

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every kind is convex and centred on the origin, so an outward triangle faces away from the centre; its vertex
// normals must agree, and the mesh must fill exactly the box it was asked for.
TEST_P(MeshBuilderShapes, FillsItsBoxWithOutwardTrianglesAndUnitNormals) {
    const MeshShape& shape = GetParam().Shape;
    auto mesh = MeshBuilder::Build(shape);
    ASSERT_GT(mesh->TriangleCount(), 0);

    Vector3 half = shape.Size * 0.5f;
    EXPECT_NEAR(mesh->BoundsMin().x, -half.x, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMax().x, half.x, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMin().y, -half.y, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMax().y, half.y, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMin().z, -half.z, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMax().z, half.z, 1e-4f);

    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    int inward = 0, disagreeing = 0;
    // Every three indices form one triangle, and the order of its corners decides which way it
    // faces.
    for (size_t t = 0; t < idx.size(); t += 3) {
        const auto &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        Vector3 cross = glm::cross(b.Position - a.Position, c.Position - a.Position);
        Vector3 centroid = (a.Position + b.Position + c.Position) / 3.0f;
        // The cross product points out of the triangle's front. A triangle without area has a
        // cross product of zero and is counted here too, because the comparison includes 0.
        if (glm::dot(cross, centroid) <= 0) ++inward;
        // Summing the three corner normals lets flat and smooth shading pass alike, as long as
        // they lean to the front side.
        if (glm::dot(cross, a.Normal + b.Normal + c.Normal) <= 0) ++disagreeing;
    }
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(disagreeing, 0);
    for (const auto& vertex : v) ASSERT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
}

// Some cases ask for more than fits: RoundedBoxFullyRound wants a corner radius of 0.5 in a box
// only 0.2 wide, and CapsuleShorterThanWide is 0.4 wide but 0.2 high. Both must still fill exactly
// their box.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, MeshBuilderShapes,
    ::testing::Values(ShapeCase{"Box", MeshShape::Box({0.3f, 0.5f, 0.2f})},
                      ShapeCase{"RoundedBox", MeshShape::RoundedBox({0.4f, 0.3f, 0.2f}, 0.05f)},
                      ShapeCase{"RoundedBoxFullyRound", MeshShape::RoundedBox({0.2f, 0.2f, 0.2f}, 0.5f, 3)},
                      ShapeCase{"Cylinder", MeshShape::Cylinder(0.2f, 0.6f)},
                      ShapeCase{"EllipticCylinder", {MeshKind::Cylinder, {0.4f, 0.3f, 0.2f}, 0, 12}},
                      ShapeCase{"Sphere", MeshShape::Sphere(0.5f)}, ShapeCase{"Cone", MeshShape::Cone(0.3f, 0.4f, 16)},
                      ShapeCase{"Capsule", MeshShape::Capsule(0.2f, 0.7f)},
                      ShapeCase{"CapsuleShorterThanWide", MeshShape::Capsule(0.4f, 0.2f)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MeshBuilder, RoundedBoxCornersAreCutAndFacesStayFlat) {
    // A 1x1x1 box with corners of 0.2: no vertex reaches the sharp corner, and the middle of each face is flat.
    auto mesh = MeshBuilder::Build(MeshShape::RoundedBox({1, 1, 1}, 0.2f));
    // Collects the largest distance from the centre. Rounded corners should bring it to about
    // 0.72, where sharp ones would reach 0.87.
    float farthest = 0;
    for (const auto& v : mesh->Vertices()) {
        farthest = std::max(farthest, glm::length(v.Position));
        // With corners of 0.2 on a half size of 0.5, the flat part of a face ends at 0.3. The
        // filter keeps vertices inside that square on the +z face.
        if (std::abs(v.Position.x) < 0.3f && std::abs(v.Position.y) < 0.3f && v.Position.z > 0.49f) {
            EXPECT_NEAR(v.Normal.z, 1.0f, 1e-5f);
        }
    }
    // The rounded corner sits at the inner corner (0.3, 0.3, 0.3) plus 0.2 outwards.
    EXPECT_NEAR(farthest, std::sqrt(3.0f) * 0.3f + 0.2f, 1e-3f);
}

TEST(MeshBuilder, PlaneFacesUp) {
    auto mesh = MeshBuilder::Build(MeshShape::Plane(2, 1));
    ASSERT_EQ(mesh->TriangleCount(), 2);
    for (size_t t = 0; t < mesh->Indices().size(); t += 3) {
        const auto& v = mesh->Vertices();
        const auto& i = mesh->Indices();
        Vector3 cross = glm::cross(v[i[t + 1]].Position - v[i[t]].Position, v[i[t + 2]].Position - v[i[t]].Position);
        // A positive y means that the corners are wound so that the front faces up.
        EXPECT_GT(cross.y, 0);
    }
    EXPECT_FLOAT_EQ(mesh->BoundsMax().x, 1.0f);
    EXPECT_FLOAT_EQ(mesh->BoundsMax().z, 0.5f);
}

TEST(MeshBuilder, ZeroSizedShapesStayFinite) {
    for (auto kind : {MeshKind::Box, MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone,
                      MeshKind::Capsule}) {
        // Size and segment count are both zero. Scaling a normal by a zero length would give NaN,
        // which the loop below would find.
        auto mesh = MeshBuilder::Build({kind, {0, 0, 0}, 0.1f, 0});
        for (const auto& v : mesh->Vertices()) {
            ASSERT_TRUE(std::isfinite(v.Normal.x) && std::isfinite(v.Normal.y) && std::isfinite(v.Normal.z))
                << MeshKindName(kind);
        }
    }
}

TEST(MeshCache, SharesOneMeshPerShape) {
    // A cache of its own starts empty, so the count below does not depend on what other tests
    // asked of the shared one.
    MeshCache cache;
    auto a = cache.Get(MeshShape::Cylinder(0.2f, 0.5f));
    auto b = cache.Get(MeshShape::Cylinder(0.2f, 0.5f));
    auto c = cache.Get(MeshShape::Cylinder(0.2f, 0.6f));
    // A cone in the same 0.2 x 0.5 x 0.2 box as the first cylinder: equal size must not be enough
    // to share a mesh.
    auto d = cache.Get({MeshKind::Cone, {0.2f, 0.5f, 0.2f}, 0, 0});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_NE(a->Id(), c->Id());
}

TEST(MeshShape, KindNamesReadBack) {
    for (auto kind : {MeshKind::Box, MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone,
                      MeshKind::Capsule, MeshKind::Plane})
        EXPECT_EQ(MeshKindFromName(MeshKindName(kind)), kind);
    // Capitals count: since every kind's own name reads back above, the box kind must be spelled
    // differently from "Box".
    EXPECT_FALSE(MeshKindFromName("Box").has_value());
    EXPECT_FALSE(MeshKindFromName("").has_value());
}

}  // namespace

namespace {

// A segment count from a file can ask for billions of vertices; above the limit a shape is built with the limit.
TEST(MeshBuilder, SegmentCountsAboveTheLimitAreBuiltAtTheLimit) {
    struct Case {
        MeshShape Asked;
        MeshShape AtLimit;
    };
    // The rounded box has a limit of its own, MaxCornerSegments, and is compared against that one.
    // The cylinder asks for 1 << 30, over a billion segments, which could not reasonably be built
    // unless the limit applied before any vertices are made.
    const Case cases[] = {
        {MeshShape::Sphere(1, 100000), MeshShape::Sphere(1, MeshBuilder::MaxSegments)},
        {MeshShape::Capsule(1, 2, 100000), MeshShape::Capsule(1, 2, MeshBuilder::MaxSegments)},
        {MeshShape::Cylinder(1, 1, 1 << 30), MeshShape::Cylinder(1, 1, MeshBuilder::MaxSegments)},
        {MeshShape::Cone(1, 1, 100000), MeshShape::Cone(1, 1, MeshBuilder::MaxSegments)},
        {MeshShape::RoundedBox({1, 1, 1}, 0.2f, 100000),
         MeshShape::RoundedBox({1, 1, 1}, 0.2f, MeshBuilder::MaxCornerSegments)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MeshKindName(c.Asked.Kind));
        // Equal triangle counts show that both were built with the same number of segments,
        // without comparing each vertex.
        EXPECT_EQ(MeshBuilder::Build(c.Asked)->TriangleCount(), MeshBuilder::Build(c.AtLimit)->TriangleCount());
    }
}

}  // namespace
