/*
 * Turns UTF-8 text into lines and placed glyph quads. Layout decodes the text, settles on a
 * whole-pixel size and calls LayoutAtSize, which resolves each character to a font and glyph, has
 * BreakLines cut the items into spans, then walks each span with a pen moving right. Breaking and
 * placing both go through Kern, so lines are measured with the same kerning they are drawn with. Y
 * grows upwards, so later lines have smaller baselines.
 */
#include "Engine/Render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// 0x3000 is the full-width space of Japanese text.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that may not begin a line (closing marks, small kana, the long-vowel mark).
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view marks =
        U",.;:!?)]}%、。，．・：；？！ー」』）］｝〕〉》】ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥～";
    return marks.find(c) != std::u32string_view::npos;
}

// Characters that may not end a line (opening brackets).
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view marks = U"([{「『（［｛〔〈《【";
    return marks.find(c) != std::u32string_view::npos;
}

// One character after font lookup, with its advance already scaled to pixels. Kerning is kept
// apart because it depends on the neighbour.
struct Item {
    char32_t Codepoint;
    int FontIndex;
    int Glyph;
    float Advance;
};

struct Metrics {
    float Ascent, Descent, LineAdvance;
};

// Glyph numbers only mean something within one font, so a pair from two different fonts gets no
// kerning.
float Kern(FontSet& fonts, const Item& a, const Item& b, float scale) {
    if (a.FontIndex != b.FontIndex || a.FontIndex < 0) return 0;
    return static_cast<float>(fonts.At(a.FontIndex).Kerning(a.Glyph, b.Glyph)) * scale;
}

// Width of items [from, to) without trailing spaces.
float LineWidth(FontSet& fonts, const std::vector<Item>& items, const std::vector<float>& scales, int from, int to) {
    int last = to;
    while (last > from && IsSpace(items[last - 1].Codepoint)) --last;
    float pen = 0;
    for (int i = from; i < last; ++i) {
        if (i > from) pen += Kern(fonts, items[i - 1], items[i], scales[items[i].FontIndex]);
        pen += items[i].Advance;
    }
    return pen;
}

// Half-open range of item indices: To is the first item not on the line.
struct LineSpan {
    int From, To;
};

// Greedy line breaking: fills a line until the next character would pass maxWidth, then cuts at
// the last allowed break. Newlines cut even when wrap is off. There is always at least one span,
// so an empty text gives one empty line, and a text ending in a newline gets an empty last line.
std::vector<LineSpan> BreakLines(FontSet& fonts, const std::vector<Item>& items, const std::vector<float>& scales,
                                 bool wrap, float maxWidth) {
    std::vector<LineSpan> lines;
    int n = static_cast<int>(items.size());
    int start = 0, lastBreak = -1;
    float pen = 0;
    for (int i = 0; i < n; ++i) {
        char32_t c = items[i].Codepoint;
        if (c == U'\n') {
            // The newline belongs to neither span, so it is never measured or drawn.
            lines.push_back({start, i});
            start = i + 1;
            pen = 0;
            lastBreak = -1;
            continue;
        }
        if (i > start) {
            char32_t prev = items[i - 1].Codepoint;
            bool afterSpace = IsSpace(prev) && !IsSpace(c);
            // Text with a wide character on either side may break without a space, unless that
            // would start a line with a closing mark or end one with an opening bracket. Two kanji
            // may be parted, but a full stop stays with the character before it.
            bool wide = (TextLayout::IsWideScript(prev) || TextLayout::IsWideScript(c)) && !IsSpace(prev) &&
                        !IsSpace(c) && !NoLineStart(c) && !NoLineEnd(prev);
            if (afterSpace || wide) lastBreak = i;
        }
        float step = items[i].Advance;
        if (i > start) step += Kern(fonts, items[i - 1], items[i], scales[std::max(0, items[i].FontIndex)]);
        // Spaces never force a break; they hang past the edge and LineWidth ignores them.
        // Requiring i > start puts at least one character on each line, so a glyph wider than the
        // box cannot produce empty lines. The 0.01 absorbs float rounding.
        if (wrap && i > start && !IsSpace(c) && pen + step > maxWidth + 0.01f) {
            // Without an allowed break the word itself is cut at i. In "hello world" overflowing
            // at the "l" of "world" (i = 9), lastBreak is 6, so the line is [0, 6) and "wo" and
            // "r" move to the next one.
            int breakAt = lastBreak > start ? lastBreak : i;
            lines.push_back({start, breakAt});
            start = breakAt;
            lastBreak = -1;
            // The items from the break up to i were already passed, so the new line's pen must be
            // measured again to include them.
            pen = LineWidth(fonts, items, scales, start, i);
            // Spaces at the end of the new line's run so far still count towards the pen.
            for (int k = i - 1; k >= start && IsSpace(items[k].Codepoint); --k) pen += items[k].Advance;
            // The step is worked out anew because item i may now begin the line, where it has no
            // kerning with the item before.
            step = items[i].Advance;
            if (i > start) step += Kern(fonts, items[i - 1], items[i], scales[std::max(0, items[i].FontIndex)]);
        }
        pen += step;
    }
    lines.push_back({start, n});
    return lines;
}

// Does the whole layout at one fixed size. Without an atlas it takes glyph boxes straight from the
// fonts, which is enough to measure. With no fonts the result has no lines and a zero size.
TextLayoutResult LayoutAtSize(FontSet& fonts, const std::u32string& text, const TextStyle& style, Rect box,
                              int pixelSize, GlyphAtlas* atlas) {
    TextLayoutResult result;
    result.FontSize = static_cast<float>(pixelSize);
    if (fonts.Empty()) return result;

    std::vector<float> scales;
    for (int f = 0; f < fonts.Count(); ++f) scales.push_back(fonts.At(f).ScaleForSize(static_cast<float>(pixelSize)));

    std::vector<Item> items;
    items.reserve(text.size());
    for (char32_t c : text) {
        // A Windows line end therefore breaks once, and FirstChar and CharCount count without the
        // carriage returns.
        if (c == U'\r') continue;
        char32_t shown = c == U'\t' ? U' ' : c;
        if (c == U'\n') {
            // Newlines skip the font lookup and have no width; they are there for BreakLines.
            items.push_back({c, 0, 0, 0});
            continue;
        }
        auto r = fonts.Resolve(shown);
        float advance = static_cast<float>(fonts.At(r.FontIndex).AdvanceWidth(r.Glyph)) * scales[r.FontIndex];
        items.push_back({shown, r.FontIndex, r.Glyph, advance});
    }

    const Font& primary = fonts.At(0);
    // Line metrics come from the first font alone, so a fallback glyph doesn't change the line
    // distance. Descent is subtracted below, being negative under the baseline.
    Metrics m{static_cast<float>(primary.Ascent()) * scales[0], static_cast<float>(primary.Descent()) * scales[0], 0};
    m.LineAdvance = (m.Ascent - m.Descent + static_cast<float>(primary.LineGap()) * scales[0]) * style.LineSpacing;

    bool wrap = style.bWrap && box.width > 0;
    auto spans = BreakLines(fonts, items, scales, wrap, box.width);
    int lineCount = static_cast<int>(spans.size());
    // LineSpacing acts between lines only. With ascent 24, descent -8, no gap and spacing 1.5, the
    // advance is 48 and three lines are 32 + 2 * 48 = 128 high.
    float blockHeight = (m.Ascent - m.Descent) + m.LineAdvance * static_cast<float>(lineCount - 1);
    float top = box.y + box.height;
    float blockTop = top;
    if (style.Vertical == VerticalAlign::Middle) blockTop = box.y + box.height * 0.5f + blockHeight * 0.5f;
    if (style.Vertical == VerticalAlign::Bottom) blockTop = box.y + blockHeight;

    float widest = 0;
    for (int li = 0; li < lineCount; ++li) {
        const auto& span = spans[li];
        TextLine line;
        line.FirstChar = span.From;
        line.CharCount = span.To - span.From;
        line.Width = LineWidth(fonts, items, scales, span.From, span.To);
        // Baselines are rounded to whole pixels so glyph bitmaps land on the pixel grid.
        line.Baseline = std::round(blockTop - m.Ascent - m.LineAdvance * static_cast<float>(li));
        float left = box.x;
        if (style.Horizontal == HorizontalAlign::Center) left = box.x + (box.width - line.Width) * 0.5f;
        if (style.Horizontal == HorizontalAlign::Right) left = box.x + box.width - line.Width;
        line.Left = std::round(left);
        line.FirstGlyph = static_cast<int>(result.Glyphs.size());
        widest = std::max(widest, line.Width);

        float pen = line.Left;
        for (int i = span.From; i < span.To; ++i) {
            const Item& it = items[i];
            // Must match the kerning in LineWidth, or centred and right-aligned lines would drift
            // from their measured width.
            if (i > span.From) pen += Kern(fonts, items[i - 1], it, scales[it.FontIndex]);
            if (!IsSpace(it.Codepoint)) {
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                LaidGlyph g;
                g.Codepoint = it.Codepoint;
                g.FontIndex = it.FontIndex;
                g.Glyph = it.Glyph;
                g.Line = li;
                bool place = true;
                if (atlas) {
                    const GlyphAtlas::Entry* e = atlas->Get(fonts, it.FontIndex, it.Glyph, pixelSize);
                    if (!e) {
                        // The glyph is left out but the pen still moves on, so the rest of the
                        // line keeps its place.
                        result.bAtlasFull = true;
                        place = false;
                    } else {
                        g.Atlas = *e;
                        x0 = e->OffsetX;
                        y0 = e->OffsetY;
                        x1 = x0 + e->Width;
                        y1 = y0 + e->Height;
                    }
                } else {
                    fonts.At(it.FontIndex).GlyphBox(it.Glyph, scales[it.FontIndex], x0, y0, x1, y1);
                }
                if (place && x1 > x0 && y1 > y0) {
                    // Only the drawn position is rounded; the pen keeps its fraction, so rounding
                    // errors don't add up along the line.
                    float penX = std::round(pen);
                    // Glyph boxes have y growing downwards, hence the flip. With baseline 50, y0 =
                    // -20 and y1 = 4, the quad starts at 46 and is 24 high, reaching 70.
                    g.Quad = {penX + static_cast<float>(x0), line.Baseline - static_cast<float>(y1),
                              static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
                    result.Glyphs.push_back(g);
                }
            }
            pen += it.Advance;
        }
        // Counts placed glyphs only, so it can be smaller than CharCount, which includes spaces.
        line.GlyphCount = static_cast<int>(result.Glyphs.size()) - line.FirstGlyph;
        result.Lines.push_back(line);
    }
    result.Size = {widest, blockHeight};
    // A box side of 0 sets no limit, and half a pixel of excess is let through.
    result.bOverflows =
        (box.height > 0 && blockHeight > box.height + 0.5f) || (box.width > 0 && widest > box.width + 0.5f);
    return result;
}

}  // namespace

bool TextLayout::IsWideScript(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) ||  // Japanese punctuation, hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) ||  // katakana extension
           (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0xAC00 && c <= 0xD7AF);    // Hangul syllables
}

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + length <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are broken text too.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // For example C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is
        // rejected.
        if (ok && (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Moves on by one byte only, so a good character right after a broken start survives:
            // E3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

TextLayoutResult TextLayout::Layout(FontSet& fonts, std::string_view utf8, const TextStyle& style, Rect box,
                                    GlyphAtlas* atlas) {
    std::u32string text = DecodeUtf8(utf8);
    int size = std::max(1, static_cast<int>(std::lround(style.FontSize)));
    // Without a minimum this equals size and nothing shrinks. With 32 and a minimum of 20, sizes
    // 32 down to 21 are tested and 20 is taken untested, so the result may still overflow.
    int least = style.MinFontSize > 0 ? std::max(1, static_cast<int>(std::lround(style.MinFontSize))) : size;
    // Shrinking measures without the atlas, so sizes that are tried and dropped leave no glyphs behind.
    while (size > least && LayoutAtSize(fonts, text, style, box, size, nullptr).bOverflows) --size;
    return LayoutAtSize(fonts, text, style, box, size, atlas);
}

Vector2 TextLayout::Measure(FontSet& fonts, std::string_view utf8, float fontSize, float maxWidth) {
    TextStyle style;
    style.FontSize = fontSize;
    style.bWrap = maxWidth > 0;
    // Only Size is used, so alignment doesn't matter, and the zero height puts no limit on the
    // text.
    return Layout(fonts, utf8, style, {0, 0, std::max(0.0f, maxWidth), 0}).Size;
}

}  // namespace Engine
