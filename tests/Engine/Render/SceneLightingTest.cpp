/*
 * Checks the arithmetic of shading: a lit surface gives its own colour times a share made of the
 * ambient light plus the part of the intensity its angle earns. One fixed light is varied by
 * softness and normal, and the results are compared with worked shares. The remaining tests cover
 * unlit materials, which bypass the light, and the dimmed variant of a material.
 */
#include "Engine/Render/SceneLighting.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The direction is the way the light travels, so a normal pointing up faces it and gets the full
// 0.3 + 0.6 = 0.9.
SceneLighting StraightDown(float softness) {
    SceneLighting light;
    light.Direction = {0, -1, 0};
    light.LightColor = Color::White();
    light.Intensity = 0.6f;
    light.Ambient = {0.3f, 0.3f, 0.3f, 1};
    light.Softness = softness;
    return light;
}

TEST(SceneLighting, ShadesByTheAngleToTheLight) {
    struct Case {
        const char* Name;
        float Softness;
        Vector3 Normal;
        float Expected;  // share of the surface colour
    };
    // Softness lets light reach round the side: side on, a hard light leaves the ambient 0.3,
    // while softness 1 adds half the intensity for 0.6. Facing away never falls below 0.3.
    const Case cases[] = {
        {"facing the light", 0, {0, 1, 0}, 0.9f},           {"side on, hard light", 0, {1, 0, 0}, 0.3f},
        {"facing away, hard light", 0, {0, -1, 0}, 0.3f},   {"side on, soft light", 1, {1, 0, 0}, 0.3f + 0.6f * 0.5f},
        {"facing away, half soft", 0.5f, {0, -1, 0}, 0.3f}, {"unnormalised normal", 0, {0, 5, 0}, 0.9f},
    };
    Material m = Material::Lit({1, 0.5f, 0.25f, 1});
    for (const auto& c : cases) {
        Color shaded = StraightDown(c.Softness).Shade(m, c.Normal);
        EXPECT_NEAR(shaded.r, c.Expected, 1e-5f) << c.Name;
        // The base green is 0.5, so it must scale by the same share as red; alpha is left out of
        // the shading.
        EXPECT_NEAR(shaded.g, 0.5f * c.Expected, 1e-5f) << c.Name;
        EXPECT_FLOAT_EQ(shaded.a, 1.0f) << c.Name;
    }
}

TEST(SceneLighting, UnlitSurfacesIgnoreTheLight) {
    Material m = Material::Unlit({0.2f, 0.4f, 0.6f, 0.5f});
    // This normal faces away from the light, where a lit material would drop to its ambient share.
    Color shaded = StraightDown(0).Shade(m, {0, -1, 0});
    EXPECT_EQ(shaded, m.BaseColor);
}

TEST(Material, DimmedIsDarkerAndGreyer) {
    Material on = Material::Lit({1, 0.2f, 0.1f, 1});
    Material off = on.Dimmed();
    Color a = on.SurfaceColor(), b = off.SurfaceColor();
    EXPECT_EQ(a, on.BaseColor);
    EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b);
    // Greyer: the spread between the strongest and weakest channel shrinks relative to brightness.
    EXPECT_LT((b.r - b.b) / (b.r + b.g + b.b), (a.r - a.b) / (a.r + a.g + a.b));
    EXPECT_FLOAT_EQ(b.a, 1.0f);
    EXPECT_TRUE(off.bLit);
}

}  // namespace
