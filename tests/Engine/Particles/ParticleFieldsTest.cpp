/*
 * Reads particle settings from JSON through Fields and checks the values that reach the effect,
 * that writing them out and reading them into a second effect gives the same JSON, and that
 * malformed values raise an error naming the field. The fixture holds the effect and the context
 * shared by reading and writing.
 */
#include <gtest/gtest.h>

#include "Engine/Fields.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

class ParticleFieldsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effect = SceneObject::Create("Stars")->AddComponent<ParticleEffect>();
    }
    void Read(const char* json) { Fields::Read(Json::parse(json), Fields::Of(*effect), context); }
    Ref<ParticleEffect> effect;
    FieldContext context;
};

TEST_F(ParticleFieldsTest, AStarBurstIsReadFromItsFields) {
    Read(R"({"_stopAction": 1, "_settings": {
        "Duration": 0.5, "Loop": false, "Seed": 42, "StartLifetime": [0.6, 0.9], "StartSpeed": 300,
        "StartColor": "#FFE066", "Shape": 3, "Radius": 20, "Gravity": [0, -200, 0],
        "Bursts": [{"Time": 0, "Count": [12, 16]}, {"Time": 0.2, "Count": 6, "Cycles": 2, "Interval": 0.1}],
        "ColorOverLife": [[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
        "SizeOverLife": {"keys": [[0, 0.2], [0.3, 1], [1, 0]], "interpolation": "smooth"},
        "Look": 2, "SortingOrder": 102}})");
    const ParticleSettings& s = effect->Settings();
    EXPECT_EQ(effect->StopAction(), ParticleStopAction::Callback);
    EXPECT_EQ(s.Seed, 42u);
    EXPECT_EQ(s.StartLifetime.Min, 0.6f);
    EXPECT_EQ(s.StartLifetime.Max, 0.9f);
    // The JSON gives a single number here, which fills both ends of the range.
    EXPECT_EQ(s.StartSpeed.Min, 300);
    EXPECT_EQ(s.StartSpeed.Max, 300);
    EXPECT_EQ(s.StartColor, Color::FromHex("#FFE066"));
    // Enumerations are stored by number, so reordering the enumerators would change what saved
    // records mean.
    EXPECT_EQ(s.Shape, EmitterShape::Circle);
    ASSERT_EQ(s.Bursts.size(), 2u);
    EXPECT_EQ(s.Bursts[0].Count.Max, 16);
    EXPECT_EQ(s.Bursts[1].Cycles, 2);
    // Midway between the two keys, whose alpha goes from 1 to 0.
    EXPECT_FLOAT_EQ(s.ColorOverLife.Evaluate(0.5f).a, 0.5f);
    EXPECT_EQ(s.SizeOverLife.Interpolation(), CurveInterpolation::Smooth);
    // Taken exactly at a key, where the curve gives the key's own value.
    EXPECT_FLOAT_EQ(s.SizeOverLife.Evaluate(0.3f), 1);
    EXPECT_EQ(s.Look, ParticleShape::Star);
    EXPECT_EQ(effect->SortingOrder(), 102);

    // Written back and read into another effect, the settings stay the same.
    Json written = Fields::Write(Fields::Of(*effect), context);
    auto copy = SceneObject::Create("Copy")->AddComponent<ParticleEffect>();
    Fields::Read(written, Fields::Of(*copy), context);
    // Compares the written JSON, which covers all written fields without listing them.
    EXPECT_EQ(Fields::Write(Fields::Of(*copy), context), written);
}

TEST_F(ParticleFieldsTest, MisshapenValuesNameTheirField) {
    struct Case {
        const char* Json;
        const char* Field;
    };
    // In order: three numbers for a range, a colour key with too few numbers, an unknown
    // interpolation, and text for a count. The last must name the inner field Count, not just the
    // list around it.
    const Case cases[] = {
        {R"({"_settings": {"StartSpeed": [1, 2, 3]}})", "StartSpeed"},
        {R"({"_settings": {"ColorOverLife": [[0, 1, 1]]}})", "ColorOverLife"},
        {R"({"_settings": {"SizeOverLife": {"keys": [[0, 1]], "interpolation": "bouncy"}}})", "SizeOverLife"},
        {R"({"_settings": {"Bursts": [{"Time": 0, "Count": "many"}]}})", "Count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            Read(c.Json);
            // Reached only when Read throws nothing. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const RecordFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
