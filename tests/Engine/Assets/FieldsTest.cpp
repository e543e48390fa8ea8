/*
 * Checks how JSON becomes the fields of a component and how fields become JSON again, with Holder
 * as the subject. Tests make a Holder outside any scene, read a small JSON object into it with
 * Fields::Read and look at its members, or go the other way through Fields::Write and
 * Fields::Describe. The FieldContext they pass is left as it is made, and with it references to
 * scene objects are refused. The fixture registers the types first, because the type names checked
 * here come from that registration.
 */
#include "Engine/Fields.h"

#include <string>

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Runtime.h"
#include "Engine/Serialization/RecordFormatError.h"

using namespace Engine;
using AssetTests::Holder;

namespace {

Json Parse(const std::string& text) { return Json::parse(text); }

// The test component's type is registered (its name shows in the debug panel).
class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override { AssetTests::InstallTypes(); }
};

TEST_F(FieldsTest, ValuesReadFromAFileAndWriteBackTheSame) {
    // The text holds all sixteen fields of Holder, empty and null ones too, because Write gives
    // them all and the last check compares the whole object.
    const std::string text =
        R"({"Count":-7,"Speed":0.1,"bFlag":true,"Label":"ゴール","Kind":2,"Offset":[1.5,-2,0.25],)"
        R"("Turn":[0,0.7071068,0,0.7071068],"Tint":[1,0.5,0,0.25],"Numbers":[3,1,2],)"
        R"("Places":[{"Position":[-0.2,0,0],"Size":[0.3,0,0]}],"Target":null,"Peer":null,"Targets":[],)"
        R"("RowLayout":null,"Note":null,"Picture":null})";
    Holder h;
    FieldContext context;
    Fields::Read(Parse(text), Fields::Of(h), context);

    EXPECT_EQ(h.Count, -7);
    EXPECT_FLOAT_EQ(h.Speed, 0.1f);
    EXPECT_TRUE(h.bFlag);
    EXPECT_EQ(h.Label, "ゴール");
    EXPECT_EQ(h.Kind, AssetTests::Mode::Fast);
    EXPECT_EQ(h.Offset, Vector3(1.5f, -2, 0.25f));
    // The file lists a turn as x, y, z, w, while the Quaternion constructor takes w first. The
    // second and fourth numbers are therefore y and w, a quarter turn about the y axis.
    EXPECT_FLOAT_EQ(h.Turn.y, 0.7071068f);
    EXPECT_FLOAT_EQ(h.Turn.w, 0.7071068f);
    EXPECT_EQ(h.Tint, Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(h.Numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(h.Places.size(), 1u);
    EXPECT_EQ(h.Places[0].Position, Vector3(-0.2f, 0, 0));
    // This also covers floats that have no exact binary form: 0.1f widened to a double is about
    // 0.1000000015, which would no longer equal the 0.1 parsed from the text.
    EXPECT_EQ(Fields::Write(Fields::Of(h), context), Parse(text));
}

TEST_F(FieldsTest, KeysTheFileLeavesOutKeepTheirValuesAndNullKeepsPlainValues) {
    Holder h;
    // Both start away from their defaults, so a reset to zero or to an empty string would show.
    h.Count = 5;
    h.Label = "kept";
    FieldContext context;
    Fields::Read(Parse(R"({"Speed":2,"Label":null})"), Fields::Of(h), context);
    EXPECT_EQ(h.Count, 5);
    EXPECT_EQ(h.Label, "kept");
    EXPECT_FLOAT_EQ(h.Speed, 2);
}

// A hex pair is divided by 255, so 80 becomes 128 / 255, about 0.502. Alpha is 1 when the fourth
// pair or the fourth number is left out.
TEST_F(FieldsTest, ColoursReadFromHexAndFromThreeChannels) {
    struct Case {
        const char* json;
        Color expected;
    } cases[] = {
        {R"({"Tint":"#FF8000"})", Color(1, 128 / 255.0f, 0, 1)},
        {R"({"Tint":"#00000080"})", Color(0, 0, 0, 128 / 255.0f)},
        {R"({"Tint":[0.2,0.4,0.6]})", Color(0.2f, 0.4f, 0.6f, 1)},
    };
    for (const auto& c : cases) {
        Holder h;
        FieldContext context;
        Fields::Read(Parse(c.json), Fields::Of(h), context);
        EXPECT_NEAR(h.Tint.r, c.expected.r, 1e-6) << c.json;
        EXPECT_NEAR(h.Tint.g, c.expected.g, 1e-6) << c.json;
        EXPECT_NEAR(h.Tint.b, c.expected.b, 1e-6) << c.json;
        EXPECT_NEAR(h.Tint.a, c.expected.a, 1e-6) << c.json;
    }
}

// Indices in a message count from zero: Places[1].Size[1] is the "x" in the second place. The
// value 4000000000 is a valid JSON integer but lies above 2147483647, the largest an int32 holds.
TEST_F(FieldsTest, BrokenValuesNameTheFieldAndWhatWasWrong) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"Count":"seven"})", "field Count: expected an integer, found a string"},
        {R"({"Count":4000000000})", "field Count: the value 4000000000 is out of range of a 32-bit integer"},
        {R"({"Offset":[1,2]})", "field Offset: expected an array [x, y, z], found an array of 2 items"},
        {R"({"Places":[{},{"Size":[1,"x",0]}]})", "field Places[1].Size[1]: expected a number, found a string"},
        {R"({"Tint":"#GG0000"})", "field Tint: \"#GG0000\" is not a colour"},
        {R"({"Numbers":{"a":1}})", "field Numbers: expected an array, found an object"},
        // A misspelt key would otherwise vanish from the content without a word.
        {R"({"Cuont":1})", "field Cuont: there is no such field (the fields are: Count, Speed, bFlag,"},
        {R"({"Places":[{"Width":1}]})",
         "field Places[0].Width: there is no such field (the fields are: Position, Size)"},
        {R"({"Target":"Shelf"})",
         "field Target: references to scene objects are only allowed in scene and prefab files"},
    };
    for (const auto& c : cases) {
        Holder h;
        FieldContext context;
        try {
            Fields::Read(Parse(c.json), Fields::Of(h), context);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const RecordFormatError& e) {
            // Only a part is looked for, because the table cuts the long list of Holder's field
            // names short.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(FieldsTest, TheDebugPanelListsEveryFieldWithItsTypeAndValue) {
    Holder h;
    h.Count = 3;
    h.Numbers = {4, 5};
    std::vector<FieldInfo> fields = Fields::Describe(Fields::Of(h));
    // Gives a reference into the vector, which must not change while an entry is in use. A name
    // that is not listed throws and so fails the test.
    auto find = [&](const std::string& name) -> const FieldInfo& {
        for (auto& f : fields)
            if (f.Name == name) return f;
        throw std::out_of_range(name);
    };
    // The first and last entries show that the list keeps the order in which VisitFields names the
    // fields.
    ASSERT_EQ(fields.front().Name, "Count");
    EXPECT_EQ(fields.back().Name, "Picture");
    struct Case {
        const char* name;
        const char* type;
        FieldKind kind;
        const char* value;
    } cases[] = {
        {"Count", "int32", FieldKind::Integer, "3"},
        {"Speed", "float", FieldKind::Float, "0.0"},
        {"Kind", "enum AssetTests::Mode", FieldKind::Enum, "0"},
        {"Turn", "Quaternion", FieldKind::Quaternion, "[0.0,0.0,0.0,1.0]"},
        {"Numbers", "List<int32>", FieldKind::List, "[4,5]"},
        {"Places", "List<record>", FieldKind::List, "[]"},
        {"Peer", "Ref<AssetTests.Holder>", FieldKind::ComponentRef, "null"},
        {"Targets", "List<Ref<SceneObject>>", FieldKind::List, "[]"},
        {"RowLayout", "Asset<AssetTests.Layout>", FieldKind::AssetRef, "null"},
        {"Picture", "Asset<Engine.TextureAsset>", FieldKind::AssetRef, "null"},
    };
    for (const auto& c : cases) {
        const FieldInfo& f = find(c.name);
        EXPECT_EQ(f.TypeName, c.type) << c.name;
        EXPECT_EQ(f.Kind, c.kind) << c.name;
        // The dumped text is compared because it tells 0.0 from 0: a float must stay a float in
        // the panel, while an enum shows as its integer.
        EXPECT_EQ(f.Value.dump(), c.value) << c.name;
    }
}

TEST_F(FieldsTest, TheDebugPanelSetsOneFieldByName) {
    Holder h;
    EXPECT_TRUE(Fields::Set(Fields::Of(h), "Offset", Json::parse("[1,2,3]")));
    EXPECT_EQ(h.Offset, Vector3(1, 2, 3));
    // An unknown name is answered with false here, whereas Fields::Read throws for an unknown key.
    EXPECT_FALSE(Fields::Set(Fields::Of(h), "Nothing", Json(1)));
}

TEST_F(FieldsTest, ARegisteredComponentKnowsItsTypeName) {
    Holder h;
    EXPECT_EQ(h.TypeName(), "AssetTests.Holder");
    EXPECT_EQ(ComponentTypes::NameOf(h), "AssetTests.Holder");
    AssetTests::Unregistered u;
    // A type that was never registered has an empty name; asking for it is no error.
    EXPECT_EQ(u.TypeName(), "");
    // The name already belongs to Holder since SetUp, and this layer claims it for another type.
    // The exception thrown inside the layer's function has to reach the caller of Install.
    static const RuntimeLayer twice{
        "FieldsTests.NameTakenTwice",
        [] { ComponentTypes::Register("AssetTests.Holder", typeid(AssetTests::Unregistered), {}); }};
    EXPECT_THROW(Runtime::Install(twice), std::invalid_argument);
}

}  // namespace
