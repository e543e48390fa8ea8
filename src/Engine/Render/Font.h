#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A glyph drawn into a coverage bitmap (one byte a pixel, rows from the top). Offsets place the bitmap's top-left
// corner relative to the pen on the baseline, y growing downwards.
struct GlyphBitmap {
    int Width = 0, Height = 0;
    int OffsetX = 0, OffsetY = 0;
    std::vector<uint8_t> Coverage;
};

// One TrueType face loaded from a file, with the metrics text layout needs.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Nothing (with an error logged) when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string name);

    const std::string& Name() const { return _name; }
    // 0 when the face has no glyph for the character.
    int GlyphIndex(char32_t codepoint) const;
    // Pixels per font unit for a font size in pixels per em.
    float ScaleForSize(float pixelsPerEm) const;
    // In font units: above the baseline (positive), below it (negative), and the gap between lines.
    int Ascent() const { return _ascent; }
    int Descent() const { return _descent; }
    int LineGap() const { return _lineGap; }
    int AdvanceWidth(int glyph) const;
    int Kerning(int glyph, int nextGlyph) const;
    // The glyph's bitmap box at a scale (no drawing): left, top, right, bottom relative to the pen, y down.
    void GlyphBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;
    GlyphBitmap Rasterize(int glyph, float scale) const;

private:
    Font() = default;
    struct Face;
    std::string _name;
    std::vector<uint8_t> _bytes;
    std::unique_ptr<Face> _face;
    int _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace Engine
