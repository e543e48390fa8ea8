/*
 * Pins down how records turn into JSON text and come back. A record names its fields in one
 * VisitFields template, and RecordJson uses that list both for writing, through ToJson or ToText,
 * and for reading, through FromText or ReadInto. Sample, which nests Goal records, gathers the
 * value kinds under test, and Filled supplies the populated record that several tests compare
 * against. The failure tests catch RecordFormatError and compare its field path and problem text
 * with literal strings, so rewording a message in the serializer means changing the tables here
 * too.
 */
#include "Engine/Serialization/RecordJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Json;
using Engine::RecordFormatError;
using Engine::RecordJson;

// Saved as its underlying number. The gap between 0 and 7 shows that the value itself is written,
// not the position in the list.
enum class Mood : int32_t { Calm = 0, Cross = 7 };

struct Goal {
    std::vector<int> Ids;
    // The same list serves writing and reading, so a key cannot be spelled differently in the two
    // directions.
    template <class V>
    void VisitFields(V& v) {
        v("Ids", Ids);
    }
    bool operator==(const Goal&) const = default;
};

struct Sample {
    int32_t Level = 1;
    bool NoAds = false;
    int64_t Ticks = 0;
    float Speed = 0.5f;
    // Like Speed, the default is a sum of powers of two, so it is exact in binary and prints as
    // short text.
    double Ratio = 0.25;
    std::string Name = "box";
    Mood Feeling = Mood::Calm;
    std::vector<Goal> Goals;
    std::map<std::string, int> Table;
    // The elements of std::vector<bool> are proxy objects, not bool references, so this field
    // needs handling that the other vectors do not.
    std::vector<bool> Flags;

    template <class V>
    void VisitFields(V& v) {
        // The order of these calls is the order of the keys in the written text, which the tests
        // compare literally.
        v("Level", Level);
        v("NoAds", NoAds);
        v("Ticks", Ticks);
        v("Speed", Speed);
        v("Ratio", Ratio);
        v("Name", Name);
        // The key comes from this string and not from the member, so the text says "Mood" for
        // Feeling. Changing the string would make existing text lose the value, as unknown keys
        // are skipped.
        v("Mood", Feeling);
        v("Goals", Goals);
        v("Table", Table);
        v("Flags", Flags);
    }
    // Compares floats by value, so -0.0f equals 0.0f and NaN differs from itself. The round trip
    // test compares bits for that reason.
    bool operator==(const Sample&) const = default;
};

// Private fields are listed by the record itself.
class Hidden {
public:
    int Value() const { return _value; }
    template <class V>
    void VisitFields(V& v) {
        v("_value", _value);
    }

private:
    int _value = 3;
    // Left out of VisitFields, so it is neither written nor read; a "_notSaved" key in the text
    // counts as unknown.
    int _notSaved = 9;
};

// Every field differs from its default in Sample, so a field that the reader skips shows up as a
// mismatch.
Sample Filled() {
    Sample s;
    s.Level = 12;
    s.NoAds = true;
    s.Ticks = -638000000000000000;
    // Has to be written as 0.1. Widened to a double first, it would print as 0.10000000149011612.
    s.Speed = 0.1f;
    s.Ratio = -2.5;
    // The two hex escapes are the UTF-8 bytes of é. The space after them also ends the second
    // escape, which would otherwise swallow a following hex digit.
    s.Name = "caf\xC3\xA9 \"quoted\"";
    s.Feeling = Mood::Cross;
    s.Goals = {{{1, 2}}, {{}}, {{3}}};
    // Entered with b first, but std::map sorts its keys, so the text has a before b.
    s.Table = {{"b", 2}, {"a", 1}};
    s.Flags = {true, false};
    return s;
}

TEST(RecordJson, WritesCompactJsonInDeclarationOrder) {
    EXPECT_EQ(RecordJson::ToText(Filled()),
              R"({"Level":12,"NoAds":true,"Ticks":-638000000000000000,"Speed":0.1,"Ratio":-2.5,)"
              R"("Name":"café \"quoted\"","Mood":7,"Goals":[{"Ids":[1,2]},{"Ids":[]},{"Ids":[3]}],)"
              R"("Table":{"a":1,"b":2},"Flags":[true,false]})");
    // Defaults and empty containers are written out too, as [] and {}, not dropped.
    EXPECT_EQ(RecordJson::ToText(Sample{}),
              R"({"Level":1,"NoAds":false,"Ticks":0,"Speed":0.5,"Ratio":0.25,"Name":"box","Mood":0,)"
              R"("Goals":[],"Table":{},"Flags":[]})");
}

TEST(RecordJson, ReadsKeysInAnyOrderAndWritesThemBackInDeclarationOrder) {
    const std::string shuffled =
        R"({"Flags":[true,false],"Table":{"b":2,"a":1},"Goals":[{"Ids":[1,2]},{"Ids":[]},{"Ids":[3]}],"Mood":7,)"
        R"("Name":"café \"quoted\"","Ratio":-2.5,"Speed":0.1,"Ticks":-638000000000000000,"NoAds":true,"Level":12})";
    const Sample read = RecordJson::FromText<Sample>(shuffled);
    EXPECT_EQ(read, Filled());
    EXPECT_EQ(RecordJson::ToText(read), RecordJson::ToText(Filled()));
}

TEST(RecordJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // A null for a field acts like a missing key: Goals stays empty and Level stays 1. Only a null
    // in place of the whole record is an error.
    const Sample read =
        RecordJson::FromText<Sample>(R"({"NoAds":true,"Extra":{"deep":[1]},"Goals":null,"Level":null})");
    Sample expected;
    expected.NoAds = true;
    EXPECT_EQ(read, expected);

    // ReadInto changes just the fields whose keys are present, so the others keep the values of
    // Filled and do not fall back to the defaults of Sample.
    Sample existing = Filled();
    RecordJson::ReadInto(RecordJson::Parse(R"({"Level":2})"), existing);
    Sample changed = Filled();
    changed.Level = 2;
    EXPECT_EQ(existing, changed);
}

TEST(RecordJson, PrivateFieldsAreSavedWhenTheRecordListsThem) {
    EXPECT_EQ(RecordJson::ToText(Hidden{}), R"({"_value":3})");
    EXPECT_EQ(RecordJson::FromText<Hidden>(R"({"_value":8,"_notSaved":1})").Value(), 8);
}

TEST(RecordJson, WrongValuesRaiseAnErrorNamingTheField) {
    struct Case {
        const char* Text;
        const char* Field;
        const char* Problem;
    };
    // Paths count from zero, so Goals[1].Ids[1] is the second id of the second goal. The two Level
    // limits are 2147483647 and -2147483648, so -2147483649 misses by one. 1e39 fits a double but
    // not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {R"({"Level":"1"})", "Level", "expected an integer, found a string"},
        {R"({"Level":1.5})", "Level", "expected an integer, found a number with a fraction"},
        {R"({"Level":3000000000})", "Level", "the value 3000000000 is out of range of a 32-bit integer"},
        {R"({"Level":-2147483649})", "Level", "the value -2147483649 is out of range of a 32-bit integer"},
        {R"({"NoAds":1})", "NoAds", "expected true or false, found an integer"},
        {R"({"Speed":"fast"})", "Speed", "expected a number, found a string"},
        {R"({"Speed":1e39})", "Speed", "the value 1e+39 is out of range"},
        {R"({"Name":5})", "Name", "expected a string, found an integer"},
        {R"({"Goals":{}})", "Goals", "expected an array, found an object"},
        {R"({"Goals":[{"Ids":[]},{"Ids":[1,"x"]}]})", "Goals[1].Ids[1]", "expected an integer, found a string"},
        {R"({"Goals":[7]})", "Goals[0]", "expected an object, found an integer"},
        {R"({"Table":{"a":1,"b":true}})", R"(Table["b"])", "expected an integer, found a boolean"},
        {R"([])", "", "expected an object, found an array"},
        {R"(null)", "", "expected an object, found null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            RecordJson::FromText<Sample>(c.Text);
            // Records the failure and lets the loop go on; FAIL would return and leave the
            // remaining cases untried.
            ADD_FAILURE() << "no error";
        } catch (const RecordFormatError& e) {
            EXPECT_EQ(e.Field(), c.Field);
            EXPECT_EQ(e.Problem(), c.Problem);
        }
    }
}

// Syntactically fine text the reader still cannot take: a number beyond the range of a double is reported at its
// field like any wrong value, and nesting beyond the limit is refused before anything walks it.
TEST(RecordJson, NumbersBeyondADoubleAndEndlessNestingAreRecordErrors) {
    struct Case {
        // A std::string here, since the deep case is put together at run time.
        std::string Text;
        const char* Field;
        const char* Problem;
    };
    // One array level more than allowed. The expected message spells out 256 while this text is
    // built from MaxDepth, so a new limit means changing both.
    const std::string deep = std::string(RecordJson::MaxDepth + 1, '[') + std::string(RecordJson::MaxDepth + 1, ']');
    // Here a map entry is named Table.b, whereas a wrong type in the same map gives Table["b"] in
    // the test above. The nesting error belongs to no field, so its path is empty.
    const Case cases[] = {
        {R"({"Speed":1e400})", "Speed", "the number is beyond the range of a double"},
        {R"({"Level":-1e400})", "Level", "the number is beyond the range of a double"},
        {R"({"Goals":[{"Ids":[1]},{"Ids":[2,1e999]}]})", "Goals[1].Ids[1]",
         "the number is beyond the range of a double"},
        {R"({"Table":{"a":1,"b":1E+400}})", "Table.b", "the number is beyond the range of a double"},
        {"1e400", "", "the number is beyond the range of a double"},
        {R"({"Goals":)" + deep + "}", "", "arrays and objects are nested more than 256 levels deep"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters because the deep case runs to hundreds of brackets.
        SCOPED_TRACE(c.Text.substr(0, 60));
        try {
            RecordJson::FromText<Sample>(c.Text, "save");
            ADD_FAILURE() << "no error";
        } catch (const RecordFormatError& e) {
            EXPECT_EQ(e.Source(), "save");
            EXPECT_EQ(e.Field(), c.Field);
            EXPECT_EQ(e.Problem(), c.Problem);
        }
    }
    // Just inside the limit still reads.
    const std::string deepest = std::string(RecordJson::MaxDepth, '[') + std::string(RecordJson::MaxDepth, ']');
    EXPECT_TRUE(RecordJson::Parse(deepest).is_array());
}

TEST(RecordJson, ErrorsNameTheSourceWhenGiven) {
    const std::string source = "Assets/_Game/Levels/Data/7.txt";
    try {
        RecordJson::FromText<Sample>(R"({"Goals":[{"Ids":[true]}]})", source);
        FAIL() << "no error";
    } catch (const RecordFormatError& e) {
        EXPECT_STREQ(e.what(),
                     "Assets/_Game/Levels/Data/7.txt: field Goals[0].Ids[0]: expected an integer, found a boolean");
    }
    try {
        RecordJson::FromText<Sample>(R"({"Level":)", source);
        FAIL() << "no error";
    } catch (const RecordFormatError& e) {
        EXPECT_EQ(e.Source(), source);
        EXPECT_TRUE(e.Field().empty());
        // The text is 9 bytes long, so byte 10 is the place just after it, where a value is
        // missing. rfind with position 0 matches only at the start, which leaves the rest of the
        // message free.
        EXPECT_EQ(e.Problem().rfind("not readable as JSON at byte 10", 0), 0u) << e.Problem();
    }
}

TEST(RecordJson, FloatsAndDoublesRoundTripBitForBit) {
    // Covers the ends of the float range, the smallest subnormal and negative zero. 16777217 is
    // 2^24 + 1, which a float cannot hold, so that literal is already 16777216.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            123456.79f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f};
    for (float f : floats) {
        SCOPED_TRACE(f);
        Sample s;
        s.Speed = f;
        // Dividing as a double fills digits beyond float precision, so Ratio would fail if it were
        // written with only enough digits for a float.
        s.Ratio = static_cast<double>(f) / 7.0;
        const Sample back = RecordJson::FromText<Sample>(RecordJson::ToText(s));
        EXPECT_EQ(std::bit_cast<uint32_t>(back.Speed), std::bit_cast<uint32_t>(f));
        EXPECT_EQ(std::bit_cast<uint64_t>(back.Ratio), std::bit_cast<uint64_t>(s.Ratio));
    }
    EXPECT_EQ(RecordJson::ToJson(Sample{}).at("Speed").dump(), "0.5");
    Sample whole;
    whole.Speed = 3.0f;
    // The ".0" stays, so a whole float is still recognisable as a number with a fraction part.
    EXPECT_EQ(RecordJson::ToJson(whole).at("Speed").dump(), "3.0");
    // An integer in the text is a fine value for a number field.
    EXPECT_EQ(RecordJson::FromText<Sample>(R"({"Speed":2})").Speed, 2.0f);
}

TEST(RecordJson, NumbersThatJsonCannotHoldAreRefusedOnWrite) {
    Sample s;
    s.Speed = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(RecordJson::ToText(s), RecordFormatError);
    // Clears the NaN from Speed, which is listed before Ratio and could otherwise be the field
    // reported.
    s = Sample{};
    s.Ratio = -std::numeric_limits<double>::infinity();
    try {
        RecordJson::ToText(s);
        FAIL() << "no error";
    } catch (const RecordFormatError& e) {
        EXPECT_EQ(e.Field(), "Ratio");
    }
}

TEST(RecordJson, TextThatIsNotUtf8IsRefusedOnWrite) {
    Sample s;
    // Neither byte can occur anywhere in UTF-8.
    s.Name = "\xFF\xFE";
    EXPECT_THROW(RecordJson::ToText(s), RecordFormatError);
}

TEST(RecordJson, PlainValuesUseTheSameRules) {
    // Vectors and enums work at the top level without a VisitFields, and a wrong outer type is
    // refused there as well.
    EXPECT_EQ(RecordJson::ToText(std::vector<std::vector<int>>{{1}, {}, {2, 3}}), "[[1],[],[2,3]]");
    EXPECT_EQ(RecordJson::FromText<std::vector<Mood>>("[7,0]"), (std::vector<Mood>{Mood::Cross, Mood::Calm}));
    EXPECT_THROW(RecordJson::FromText<std::vector<int>>("{}"), RecordFormatError);
}

}  // namespace
