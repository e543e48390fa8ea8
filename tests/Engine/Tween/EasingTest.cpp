/*
 * Checks ApplyEasing at sample points within a small tolerance, then requires exact values at both
 * ends and for times outside 0 to 1.
 */
#include "Engine/Tween/Easing.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct EaseCase {
    Easing easing;
    float t;
    float expected;
};

TEST(EasingTest, SamplePoints) {
    // QuadInOut at 0.25 is 2 * 0.25 * 0.25 = 0.125. BackOut passes 1 before it settles, so results
    // must not be clamped to 1.
    const EaseCase cases[] = {
        {Easing::Linear, 0.25f, 0.25f},    {Easing::QuadIn, 0.5f, 0.25f},       {Easing::QuadOut, 0.5f, 0.75f},
        {Easing::QuadOut, 0.25f, 0.4375f}, {Easing::QuadInOut, 0.25f, 0.125f},  {Easing::QuadInOut, 0.75f, 0.875f},
        {Easing::CubicOut, 0.5f, 0.875f},  {Easing::BackOut, 0.5f, 1.0876975f}, {Easing::BackOut, 0.9f, 1.0143142f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "easing " << static_cast<int>(c.easing) << " at " << c.t);
        EXPECT_NEAR(ApplyEasing(c.easing, c.t), c.expected, 1e-6f);
    }
}

TEST(EasingTest, EveryEasingStartsAtZeroAndEndsAtExactlyOne) {
    // Listed by hand, so a new easing has to be added here.
    for (Easing e :
         {Easing::Linear, Easing::QuadIn, Easing::QuadOut, Easing::QuadInOut, Easing::CubicOut, Easing::BackOut}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(ApplyEasing(e, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEasing(e, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEasing(e, 1.5f), 1.0f);
        EXPECT_EQ(ApplyEasing(e, -0.5f), 0.0f);
    }
}

}  // namespace
