/*
 * Wraps stb_truetype: a font file's bytes become a Font that answers metric queries and draws
 * glyphs. Load reads the file and hands the bytes to FromBytes, which does the parsing. Metrics
 * are in font units, and callers get pixels by multiplying with the factor from ScaleForSize.
 */
#include "Engine/Render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "Engine/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine {

// Defined here so that the header needs no stb_truetype types.
struct Font::Face {
    stbtt_fontinfo Info{};
};

// Has to stand after Face is complete, because destroying the unique_ptr deletes it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Could not open the font {0}", path));
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; that becomes an empty buffer, which FromBytes rejects.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return FromBytes(std::move(bytes), path);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<Font> font(new Font());
    font->_name = std::move(name);
    // stb_truetype keeps a pointer into this data rather than a copy, so the bytes are stored
    // before InitFont and must stay unchanged as long as the font lives.
    font->_bytes = std::move(bytes);
    font->_face = std::make_unique<Face>();
    const unsigned char* data = font->_bytes.data();
    // Data under 12 bytes is refused before stb_truetype reads any of it.
    int offset = font->_bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->_face->Info, data, offset)) {
        Log::Error(fmt::format("Could not read the font {0}", font->_name));
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->_face->Info, &font->_ascent, &font->_descent, &font->_lineGap);
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_face->Info, static_cast<int>(codepoint));
}

float Font::ScaleForSize(float pixelsPerEm) const { return stbtt_ScaleForMappingEmToPixels(&_face->Info, pixelsPerEm); }

int Font::AdvanceWidth(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_face->Info, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int glyph, int nextGlyph) const { return stbtt_GetGlyphKernAdvance(&_face->Info, glyph, nextGlyph); }

void Font::GlyphBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
    stbtt_GetGlyphBitmapBox(&_face->Info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

GlyphBitmap Font::Rasterize(int glyph, float scale) const {
    GlyphBitmap out;
    int x0, y0, x1, y1;
    GlyphBox(glyph, scale, x0, y0, x1, y1);
    // A box from (1, -10) to (9, 2) gives an 8x12 bitmap whose top row lies 10 pixels above the
    // baseline.
    out.Width = x1 - x0;
    out.Height = y1 - y0;
    out.OffsetX = x0;
    out.OffsetY = y0;
    // Glyphs with no outline, such as a space, end here with no coverage; their advance still
    // comes from AdvanceWidth.
    if (out.Width <= 0 || out.Height <= 0) {
        out.Width = out.Height = 0;
        return out;
    }
    out.Coverage.assign(static_cast<size_t>(out.Width) * out.Height, 0);
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&_face->Info, out.Coverage.data(), out.Width, out.Height, out.Width, scale, scale, glyph);
    return out;
}

}  // namespace Engine
