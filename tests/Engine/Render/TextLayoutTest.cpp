/*
 * Checks the path from UTF-8 bytes to placed glyphs: decoding, picking a font for each character,
 * breaking lines, aligning, shrinking to fit and packing bitmaps into an atlas. The expectations
 * use real font metrics, so many are ranges or comparisons and not exact numbers. Coordinates have
 * y growing upwards, so later lines have smaller baselines. Layout works without an atlas, and
 * when given one it reports glyphs that found no room.
 */
#include "Engine/Render/TextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to index a
    // second font that is not there.
    void SetUp() override { ASSERT_EQ(fonts.Count(), 2) << "DejaVu Sans and VL Gothic must be installed"; }

    // The characters of each line, trailing spaces dropped.
    static std::vector<std::u32string> LineTexts(const std::string& utf8, const TextLayoutResult& r) {
        // FirstChar and CharCount count decoded characters, not bytes, so the text has to be
        // decoded before it is cut; on Japanese text byte offsets would split characters.
        std::u32string all = TextLayout::DecodeUtf8(utf8);
        std::vector<std::u32string> out;
        for (const auto& line : r.Lines) {
            std::u32string s = all.substr(line.FirstChar, line.CharCount);
            while (!s.empty() && s.back() == U' ') s.pop_back();
            out.push_back(s);
        }
        return out;
    }

    FontSet& fonts = FontSet::Default();
};

TEST_F(TextLayoutTest, JapaneseFallsBackToTheSecondFont) {
    EXPECT_EQ(fonts.Resolve(U'A').FontIndex, 0);
    EXPECT_EQ(fonts.Resolve(U'日').FontIndex, 1);
    EXPECT_EQ(fonts.Resolve(U'の').FontIndex, 1);
    EXPECT_NE(fonts.Resolve(U'日').Glyph, 0);

    TextStyle style;
    style.FontSize = 24;
    auto r = TextLayout::Layout(fonts, "Ab 日本", style, {0, 0, 400, 100});
    // Four glyphs remain of five characters, so index 2 is the first Japanese one although it is
    // character 3 of the text.
    ASSERT_EQ(r.Glyphs.size(), 4u);  // the space has no glyph
    EXPECT_EQ(r.Glyphs[0].FontIndex, 0);
    EXPECT_EQ(r.Glyphs[2].FontIndex, 1);
    // Glyphs run left to right on one baseline.
    for (size_t i = 1; i < r.Glyphs.size(); ++i) EXPECT_GT(r.Glyphs[i].Quad.x, r.Glyphs[i - 1].Quad.x);
    // A wide character is about one em across.
    EXPECT_NEAR(r.Glyphs[2].Quad.width, 24.0f, 6.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    TextStyle style;
    style.FontSize = 20;
    std::string text = "Pack the boxes before the belt stops";
    float width = 150;
    auto r = TextLayout::Layout(fonts, text, style, {0, 0, width, 500});
    // Must stop the test when it fails, because Lines[2] is read further down.
    ASSERT_GT(r.Lines.size(), 2u);
    auto lines = LineTexts(text, r);
    std::u32string joined;
    for (const auto& l : lines) {
        EXPECT_FALSE(l.empty());
        EXPECT_NE(l.front(), U' ');
        // The space at a wrap is the trailing one that LineTexts trims, so putting one space back
        // between lines must rebuild the text exactly; a lost or doubled character would show
        // here.
        joined += (joined.empty() ? U"" : U" ") + l;
    }
    EXPECT_EQ(joined, TextLayout::DecodeUtf8(text));
    for (const auto& line : r.Lines) EXPECT_LE(line.Width, width);
    // Lines step down by the same distance.
    float step = r.Lines[0].Baseline - r.Lines[1].Baseline;
    // The first baseline is the higher one, so the difference is positive, and it must exceed the
    // font size to keep lines from touching.
    EXPECT_GT(step, 20.0f);
    EXPECT_NEAR(r.Lines[1].Baseline - r.Lines[2].Baseline, step, 1.0f);
    EXPECT_FALSE(r.bOverflows);
}

TEST_F(TextLayoutTest, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    TextStyle style;
    style.FontSize = 20;
    // Five wide characters fit a line of 100 pixels (20 each); the sixth is the full stop, which may not start a
    // line, so the break moves one character earlier.
    std::string text = "ストック満。もう一度";
    // The half pixel over 5 * 20 = 100 keeps rounding in the advances from pushing out the fifth
    // character.
    auto r = TextLayout::Layout(fonts, text, style, {0, 0, 100.5f, 500});
    auto lines = LineTexts(text, r);
    // The ten characters split as 4, 5 and 1: the first line gives up its fifth so that the full
    // stop has something before it, and the last character is left alone.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"ストック");
    EXPECT_EQ(lines[1], U"満。もう一");
    for (const auto& l : lines) {
        EXPECT_NE(l.front(), U'。');
        EXPECT_LE(l.size(), 5u);
    }
    std::u32string joined;
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined, TextLayout::DecodeUtf8(text));
}

TEST_F(TextLayoutTest, HardBreaksAndNoWrap) {
    TextStyle style;
    style.FontSize = 16;
    style.bWrap = false;
    // With wrapping off the newline still breaks, giving two lines, and the first simply runs past
    // the 40 pixel width and sets the overflow flag.
    auto r = TextLayout::Layout(fonts, "a very long line that will not wrap\nsecond", style, {0, 0, 40, 200});
    ASSERT_EQ(r.Lines.size(), 2u);
    EXPECT_GT(r.Lines[0].Width, 40.0f);
    EXPECT_TRUE(r.bOverflows);
    // Empty text still yields one line of width zero, so Lines[0] can be read without a check.
    auto empty = TextLayout::Layout(fonts, "", style, {0, 0, 40, 200});
    EXPECT_EQ(empty.Lines.size(), 1u);
    EXPECT_TRUE(empty.Glyphs.empty());
    EXPECT_FLOAT_EQ(empty.Lines[0].Width, 0.0f);
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
    struct Case {
        HorizontalAlign H;
        VerticalAlign V;
    };
    // The box spans x 100 to 400 and y 200 to 320, away from the origin so that an alignment which
    // forgot the box's own position would fail.
    const Rect box{100, 200, 300, 120};
    const Case cases[] = {{HorizontalAlign::Left, VerticalAlign::Top},
                          {HorizontalAlign::Center, VerticalAlign::Middle},
                          {HorizontalAlign::Right, VerticalAlign::Bottom}};
    for (const auto& c : cases) {
        TextStyle style;
        style.FontSize = 30;
        style.Horizontal = c.H;
        style.Vertical = c.V;
        auto r = TextLayout::Layout(fonts, "Level 7", style, box);
        ASSERT_EQ(r.Lines.size(), 1u);
        const TextLine& line = r.Lines[0];
        float expectedLeft = c.H == HorizontalAlign::Left     ? box.x
                             : c.H == HorizontalAlign::Center ? box.x + (box.width - line.Width) / 2
                                                              : box.x + box.width - line.Width;
        EXPECT_NEAR(line.Left, expectedLeft, 1.0f);
        // Ink stays inside the box and sits where asked vertically.
        float inkTop = 0, inkBottom = 1e9f;
        // The ink bounds start inverted, top at 0 and bottom very high, so the first glyph
        // replaces both.
        for (const auto& g : r.Glyphs) {
            inkTop = std::max(inkTop, g.Quad.y + g.Quad.height);
            inkBottom = std::min(inkBottom, g.Quad.y);
        }
        EXPECT_LE(inkTop, box.y + box.height + 1);
        EXPECT_GE(inkBottom, box.y - 1);
        float inkMiddle = (inkTop + inkBottom) / 2;
        // The expected ink centres are 302, 260 and 218 for top, middle and bottom. They lie 42
        // apart, so the tolerance of 8 cannot mistake one alignment for another.
        float expectedMiddle = c.V == VerticalAlign::Top      ? box.y + box.height - 18
                               : c.V == VerticalAlign::Middle ? box.y + box.height / 2
                                                              : box.y + 18;
        EXPECT_NEAR(inkMiddle, expectedMiddle, 8.0f);
    }
}

TEST_F(TextLayoutTest, ShrinksToFitDownToTheSmallestSize) {
    TextStyle style;
    style.FontSize = 40;
    style.MinFontSize = 10;
    style.bWrap = false;
    auto r = TextLayout::Layout(fonts, "Stock is all reserved.", style, {0, 0, 120, 40});
    EXPECT_LT(r.FontSize, 40.0f);
    EXPECT_GE(r.FontSize, 10.0f);
    EXPECT_FALSE(r.bOverflows);
    EXPECT_LE(r.Size.x, 120.0f);

    // The size ends at the limit itself and the overflow is reported; the text is neither shrunk
    // further nor wrapped.
    style.MinFontSize = 30;  // cannot fit: stops at the smallest size allowed
    auto stuck = TextLayout::Layout(fonts, "Stock is all reserved.", style, {0, 0, 120, 40});
    EXPECT_FLOAT_EQ(stuck.FontSize, 30.0f);
    EXPECT_TRUE(stuck.bOverflows);
}

TEST_F(TextLayoutTest, MeasureGrowsWithTheText) {
    Vector2 a = TextLayout::Measure(fonts, "1/3", 24);
    Vector2 b = TextLayout::Measure(fonts, "10/30", 24);
    EXPECT_GT(a.x, 0.0f);
    EXPECT_GT(b.x, a.x);
    // Height follows the font size and the number of lines, not which characters are used, so
    // labels of different length measure equally tall.
    EXPECT_FLOAT_EQ(a.y, b.y);
    Vector2 twoLines = TextLayout::Measure(fonts, "1/3\n1/3", 24);
    // The width is that of the widest line, and two equal lines must give exactly the width of
    // one.
    EXPECT_FLOAT_EQ(twoLines.x, a.x);
    EXPECT_GT(twoLines.y, 1.5f * a.y);
}

TEST(TextLayoutUtf8, BrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string Bytes;
        std::u32string Expected;
    };
    // A bad sequence gives one replacement per byte, not one for the whole: the three bytes of the
    // surrogate half give three. A valid character in the middle survives, as the z in the last
    // case does. In the literals, z is no hex digit and so ends the escape before it.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", U"日本"},
        {"\xF0\x9F\x8E\x89", U"\U0001F389"},
        {"a\xFFz", U"a\uFFFDz"},                  // not a lead byte
        {"\xE6\x97", U"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate half
        {"\xE6z\xA5", U"\uFFFDz\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.Bytes), c.Expected) << c.Bytes;
}

TEST(GlyphAtlas, PacksGlyphsApartAndRefusesWhenFull) {
    FontSet& fonts = FontSet::Default();
    ASSERT_FALSE(fonts.Empty());
    // Small enough that the capital letters at size 20 run out of room before Z, which the loop
    // below relies on to reach the null result.
    GlyphAtlas atlas(64, 64);
    std::vector<GlyphAtlas::Entry> placed;
    for (char32_t c : std::u32string(U"ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        auto r = fonts.Resolve(c);
        const GlyphAtlas::Entry* e = atlas.Get(fonts, r.FontIndex, r.Glyph, 20);
        if (!e) break;
        // The entry is copied for the later comparisons, while the next check compares the
        // pointer: asking again for the same glyph and size must return the same entry and take no
        // new space.
        placed.push_back(*e);
        EXPECT_EQ(atlas.Get(fonts, r.FontIndex, r.Glyph, 20), e);  // cached
    }
    ASSERT_GE(placed.size(), 2u);
    EXPECT_LT(placed.size(), 26u);
    EXPECT_TRUE(atlas.IsFull());
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        EXPECT_LE(a.X + a.Width, 64);
        EXPECT_LE(a.Y + a.Height, 64);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j];
            // Rectangles count as apart when one ends at or before the start of the other on
            // either axis, so shared edges are allowed.
            bool apart = a.X + a.Width <= b.X || b.X + b.Width <= a.X || a.Y + a.Height <= b.Y || b.Y + b.Height <= a.Y;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }
    // The bitmap of 'A' landed where its entry says.
    int ink = 0;
    // Coverage is stored row by row, 64 values to a row, so pixel (x, y) is at y * 64 + x. Each
    // comparison adds 1 for a pixel more than about half covered.
    for (int y = placed[0].Y; y < placed[0].Y + placed[0].Height; ++y)
        for (int x = placed[0].X; x < placed[0].X + placed[0].Width; ++x) ink += atlas.Coverage()[y * 64 + x] > 128;
    EXPECT_GT(ink, 10);

    // Entries are gone from the atlas after this, and a glyph can be placed again although the
    // atlas had been full.
    atlas.Reset();
    EXPECT_FALSE(atlas.IsFull());
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    auto r = fonts.Resolve(U'Z');
    EXPECT_NE(atlas.Get(fonts, r.FontIndex, r.Glyph, 20), nullptr);
}

TEST(TextLayoutWithAtlas, FullAtlasLeavesGlyphsOutAndSaysSo) {
    FontSet& fonts = FontSet::Default();
    GlyphAtlas atlas(32, 32);
    TextStyle style;
    style.FontSize = 24;
    // The eight letters are wide against a 32 by 32 atlas. The layout still returns, with fewer
    // glyphs and the flag set, in place of failing outright.
    auto r = TextLayout::Layout(fonts, "WMQBRKXZ", style, {0, 0, 500, 100}, &atlas);
    EXPECT_TRUE(r.bAtlasFull);
    EXPECT_LT(r.Glyphs.size(), 8u);
}

}  // namespace
