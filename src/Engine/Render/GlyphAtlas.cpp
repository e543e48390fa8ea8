/*
 * Rasterizes each glyph once per font and pixel size, packs it in rows into a shared picture and
 * remembers its place. Get widens a band of dirty rows that TakeDirtyRows hands over and clears,
 * so a consumer can copy just those rows. Entry pointers stay valid until Reset.
 */
#include "Engine/Render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

GlyphAtlas::GlyphAtlas(int width, int height)
    : _width(std::max(16, width)), _height(std::max(16, height)), _coverage(static_cast<size_t>(_width) * _height, 0) {}

uint64_t GlyphAtlas::Key(int fontIndex, int glyph, int pixelSize) {
    // Font in the top byte, size in bits 32 to 47, glyph in the low 32: font 1, size 32, glyph 65
    // gives 0x0100002000000041.
    return (static_cast<uint64_t>(fontIndex & 0xFF) << 56) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
           static_cast<uint32_t>(glyph);
}

const GlyphAtlas::Entry* GlyphAtlas::Get(FontSet& fonts, int fontIndex, int glyph, int pixelSize) {
    if (fontIndex < 0 || fontIndex >= fonts.Count()) return nullptr;
    uint64_t key = Key(fontIndex, glyph, pixelSize);
    auto found = _entries.find(key);
    if (found != _entries.end()) return &found->second;

    const Font& font = fonts.At(fontIndex);
    GlyphBitmap bitmap = font.Rasterize(glyph, font.ScaleForSize(static_cast<float>(pixelSize)));
    Entry entry;
    entry.OffsetX = bitmap.OffsetX;
    entry.OffsetY = bitmap.OffsetY;
    // Blank glyphs take no room but are still remembered, offsets included.
    if (bitmap.Width > 0) {
        // Shelf packing with a one-pixel gap, so filtering never bleeds a neighbour in.
        if (_cursorX + bitmap.Width + 1 > _width) {
            _cursorX = 1;
            _cursorY += _rowHeight + 1;
            _rowHeight = 0;
        }
        // Checked after the move to a new row. With width 2048, a 10-pixel glyph at x 2040 needs
        // 2051, so it starts again at x 1.
        if (bitmap.Width + 2 > _width || _cursorY + bitmap.Height + 1 > _height) {
            // A refused glyph is not remembered, so asking again rasterizes it again.
            _bFull = true;
            return nullptr;
        }
        entry.X = _cursorX;
        entry.Y = _cursorY;
        entry.Width = bitmap.Width;
        entry.Height = bitmap.Height;
        for (int row = 0; row < bitmap.Height; ++row)
            std::memcpy(&_coverage[static_cast<size_t>(entry.Y + row) * _width + entry.X],
                        &bitmap.Coverage[static_cast<size_t>(row) * bitmap.Width], bitmap.Width);
        _cursorX += bitmap.Width + 1;
        _rowHeight = std::max(_rowHeight, bitmap.Height);
        if (_dirtyEnd <= _dirtyFirst) {
            _dirtyFirst = entry.Y;
            _dirtyEnd = entry.Y + entry.Height;
        } else {
            _dirtyFirst = std::min(_dirtyFirst, entry.Y);
            _dirtyEnd = std::max(_dirtyEnd, entry.Y + entry.Height);
        }
        ++_version;
    }
    return &_entries.emplace(key, entry).first->second;
}

bool GlyphAtlas::TakeDirtyRows(int& first, int& end) {
    if (_dirtyEnd <= _dirtyFirst) return false;
    first = _dirtyFirst;
    end = _dirtyEnd;
    _dirtyFirst = _dirtyEnd = 0;
    return true;
}

void GlyphAtlas::Reset() {
    _entries.clear();
    std::fill(_coverage.begin(), _coverage.end(), 0);
    _cursorX = _cursorY = 1;
    _rowHeight = 0;
    _bFull = false;
    _dirtyFirst = 0;
    // The whole picture counts as changed, so copies of it lose the old glyphs too.
    _dirtyEnd = _height;
    ++_version;
}

}  // namespace Engine
