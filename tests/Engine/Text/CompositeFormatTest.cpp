/*
 * Checks the formatting of values into text. FormatValue is tested with one value and one format
 * at a time, Format with whole texts whose numbered placeholders may carry a width and a format.
 * Text that breaks the placeholder rules, or a format that does not suit its value, must raise
 * FormatError.
 */
#include "Engine/Text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::CompositeFormat;
using Engine::FormatArg;
using Engine::FormatError;

struct ValueCase {
    FormatArg Value;
    const char* Format;
    const char* Expected;
};

TEST(CompositeFormatTest, NumbersReadAsTheirFormatAsks) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A negative that rounds to zero
    // loses its sign. Hexadecimal follows the width of the argument's type, so -1 is eight digits
    // as an int and two as an int8_t. In patterns, a trailing comma divides by 1000, so 1234567
    // becomes 1234.567 and then 1,235, and semicolons separate the forms for positive, negative
    // and zero.
    const std::vector<ValueCase> cases = {
        // No format: whole numbers in decimal, fractions in their shortest exact form.
        {7, "", "7"},
        {-12, "", "-12"},
        {2.5, "", "2.5"},
        {0.1f, "", "0.1"},
        {1e20, "", "1E+20"},
        {true, "", "True"},
        {'x', "", "x"},
        // Digit counts and hexadecimal.
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {1234, "D2", "1234"},
        {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {int8_t{-1}, "X", "FF"},
        // Fixed, grouped, percentages, exponents, general.
        {3.14159, "F2", "3.14"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {1.005, "F2", "1.00"},  // the double just below 1.005
        {-0.001, "F2", "0.00"},
        {1234567.891, "N2", "1,234,567.89"},
        {42, "N0", "42"},
        {0.256, "P1", "25.6 %"},
        {1234.5678, "E2", "1.23E+003"},
        {0.0001234, "e3", "1.234e-004"},
        {12345.678, "G4", "1.235E+04"},
        {12345, "G", "12345"},
        // Digit patterns.
        {3.25, "00.0", "03.3"},
        {3.24, "00.0", "03.2"},
        {123.456, "00.0", "123.5"},
        {5, "00", "05"},
        {0, "0", "0"},
        {75, "0", "75"},
        {0.5, "#.##", ".5"},
        {0, "#.##", ""},
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,##0,", "1,235"},
        {0.256, "0.0%", "25.6%"},
        {-3, "0;(0)", "(3)"},
        {0, "0;(0);zero", "zero"},
        {-5, "0", "-5"},
        {7, "'No.'0", "No.7"},
        {7, "\\#0", "#7"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "0.0", "-Infinity"},
        // A text ignores any format.
        {std::string("box"), "D3", "box"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompositeFormat::FormatValue(c.Value, c.Format), c.Expected) << "format \"" << c.Format << "\"";
}

TEST(CompositeFormatTest, PlaceholdersWidthsAndBraces) {
    EXPECT_EQ(CompositeFormat::Format("Level {0}", 7), "Level 7");
    EXPECT_EQ(CompositeFormat::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(CompositeFormat::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(CompositeFormat::Format("[{0,-5}]", 42), "[42   ]");
    // The format runs first and the width pads its result: 2.25 becomes 2.3, then gets three
    // spaces to reach six characters.
    EXPECT_EQ(CompositeFormat::Format("[{0,6:F1}]", 2.25), "[   2.3]");
    EXPECT_EQ(CompositeFormat::Format("[{0 , 4}]", 1), "[   1]");
    // Widths count characters, not bytes.
    EXPECT_EQ(CompositeFormat::Format("[{0,4}]", "箱"), "[   箱]");
    // Read from the left as an escaped brace, the placeholder {0}, and another escaped brace.
    EXPECT_EQ(CompositeFormat::Format("{{{0}}}", 3), "{3}");
    EXPECT_EQ(CompositeFormat::Format("{{0}}"), "{0}");
    EXPECT_EQ(CompositeFormat::Format("{0:0}:{1:00}", 1, 5), "1:05");
    EXPECT_EQ(CompositeFormat::Format("no placeholders"), "no placeholders");
}

TEST(CompositeFormatTest, TextsOutOfTheRulesRaise) {
    // One argument is passed, so {1} is well formed but points past the end.
    for (const char* format : {"{", "}", "{0", "{x}", "{}", "{0,}", "{0:D3", "{1}", "a } b", "{0:{1}}", "{-1}"}) {
        EXPECT_THROW(CompositeFormat::Format(format, 1), FormatError) << format;
    }
    // D and X accept whole numbers only, and Q is not a known format letter.
    EXPECT_THROW(CompositeFormat::Format("{0:D3}", 2.5), FormatError);
    EXPECT_THROW(CompositeFormat::Format("{0:X}", 2.5f), FormatError);
    EXPECT_THROW(CompositeFormat::Format("{0:Q}", 2), FormatError);
    try {
        CompositeFormat::Format("Level {1}", 7);
        FAIL();
    } catch (const FormatError& e) {
        // The message must quote the format text, so the faulty string can be found from the
        // error.
        EXPECT_NE(std::string(e.what()).find("Level {1}"), std::string::npos) << e.what();
    }
}

}  // namespace
