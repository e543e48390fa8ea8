#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Render/FontSet.h"
#include "Engine/Render/GlyphAtlas.h"

namespace Engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

// How a text is set inside its rectangle.
struct TextStyle {
    float FontSize = 32;  // pixels per em (rounded to whole pixels)
    HorizontalAlign Horizontal = HorizontalAlign::Left;
    VerticalAlign Vertical = VerticalAlign::Top;
    bool bWrap = true;      // break lines at spaces, and between Japanese characters, to fit the width
    float LineSpacing = 1;  // multiple of the font's line height
    float MinFontSize = 0;  // above 0: shrink the size down to this, pixel by pixel, until the text fits
};

// One visible glyph placed on the page.
struct LaidGlyph {
    char32_t Codepoint = 0;
    int FontIndex = 0;
    int Glyph = 0;
    int Line = 0;
    Rect Quad;                // where it is drawn, in the layout's pixels (origin bottom left)
    GlyphAtlas::Entry Atlas;  // where its bitmap sits in the atlas (when laid out with one)
};

struct TextLine {
    int FirstGlyph = 0;  // into Glyphs
    int GlyphCount = 0;
    int FirstChar = 0;  // into the decoded characters
    int CharCount = 0;
    float Left = 0;      // x of the pen at the line's start
    float Width = 0;     // advance width without trailing spaces
    float Baseline = 0;  // y of the baseline
};

struct TextLayoutResult {
    std::vector<LaidGlyph> Glyphs;
    std::vector<TextLine> Lines;
    float FontSize = 0;       // the size used (after any shrinking)
    Vector2 Size{0, 0};       // width of the widest line, height of the block of lines
    bool bOverflows = false;  // the text does not fit its rectangle
    bool bAtlasFull = false;  // some glyphs were left out because the atlas had no room
};

// Measures and places texts: line breaking, alignment and font fallback. Works without a GPU so the UI can
// measure texts and tests can check where each line lands.
class TextLayout {
public:
    // Lays `utf8` out in `box` (pixels, origin bottom left). A box of zero width never wraps. With an atlas each
    // glyph also gets its bitmap's place in it.
    static TextLayoutResult Layout(FontSet& fonts, std::string_view utf8, const TextStyle& style, Rect box,
                                   GlyphAtlas* atlas = nullptr);
    // The size of the text set on one line per hard line break, or wrapped to `maxWidth` when above 0.
    static Vector2 Measure(FontSet& fonts, std::string_view utf8, float fontSize, float maxWidth = 0);
    // The characters of a UTF-8 text; broken sequences become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    // Japanese and other wide script characters, which may break a line between any two of them.
    static bool IsWideScript(char32_t c);
};

}  // namespace Engine
