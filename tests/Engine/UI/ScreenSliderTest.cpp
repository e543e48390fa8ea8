/*
 * Checks how a slider limits its value, sizes its fill and reports changes. The fixture ties it to
 * a fill rectangle inside a gauge that is 400 wide and starts at x = 100, and records each
 * reported value in a list.
 */
#include "Engine/UI/ScreenSlider.h"

#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace Engine;

namespace {

class ScreenSliderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        auto canvas = UiTest::MakeCanvas("Canvas");
        auto gauge = UiTest::MakeRect("Gauge", canvas->Object(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
        fill = UiTest::MakeRect("Fill", gauge->Object(), UiTest::Stretched());
        slider = gauge->Object().AddComponent<ScreenSlider>();
        slider->SetFillRect(fill);
        slider->OnValueChanged = [this](float v) { changes.push_back(v); };
    }
    Ref<LayoutRect> fill;
    Ref<ScreenSlider> slider;
    std::vector<float> changes;
};

TEST_F(ScreenSliderTest, TheFillCoversTheValuesShareOfTheGauge) {
    struct Case {
        float Min, Max, Value;
        bool Whole;
        float Shown, Share;
    };
    // For 12.5 in 10..20 the share is 2.5 / 10 = 0.25, so the fill ends at 100 + 400 * 0.25 = 200.
    // Values outside the range stop at its ends, and 1.4 becomes 1 with whole numbers. An empty
    // range such as 2..2 gives share 0.
    const Case cases[] = {
        {0, 3, 0, false, 0, 0},  {0, 3, 2, false, 2, 2.0f / 3},        {0, 3, 5, false, 3, 1},
        {0, 3, -1, false, 0, 0}, {10, 20, 12.5f, false, 12.5f, 0.25f}, {0, 4, 1.4f, true, 1, 0.25f},
        {2, 2, 2, false, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " value " << c.Value);
        // The slider is reused, so for a moment the new minimum can exceed the old maximum, as in
        // 0..3 to 10..20.
        slider->SetMinValue(c.Min);
        slider->SetMaxValue(c.Max);
        slider->SetWholeNumbers(c.Whole);
        slider->SetValue(c.Value);
        EXPECT_FLOAT_EQ(slider->Value(), c.Shown);
        EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.Share);
        auto corners = fill->WorldCorners();
        EXPECT_NEAR(corners[0].x, 100, 1e-3f);
        EXPECT_NEAR(corners[2].x, 100 + 400 * c.Share, 1e-3f);
        EXPECT_NEAR(corners[2].y - corners[0].y, 40, 1e-3f);
    }
}

TEST_F(ScreenSliderTest, ChangesAreReportedOnlyWhenTheValueMoves) {
    slider->SetMaxValue(3);
    slider->SetValue(1);
    slider->SetValue(1);
    // Reported as 3, the value after limiting, while the repeated 1 above adds nothing.
    slider->SetValue(7);
    // Lowering the maximum below the value pulls the value down with it.
    slider->SetMaxValue(2);
    EXPECT_EQ(changes, (std::vector<float>{1, 3, 2}));
}

}  // namespace
