#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Render/FontSet.h"

namespace Engine {

// Glyph bitmaps packed into one coverage picture that every text shares (one byte a pixel, rows from the top).
// Glyphs are added as texts first need them; when the picture is full, new glyphs are refused until Reset, which
// the renderer calls between frames.
class GlyphAtlas {
public:
    struct Entry {
        int X = 0, Y = 0, Width = 0, Height = 0;  // where the bitmap sits in the atlas (empty for blank glyphs)
        int OffsetX = 0, OffsetY = 0;             // bitmap corner relative to the pen, y down
    };

    explicit GlyphAtlas(int width = 2048, int height = 2048);

    // The glyph at a pixel size, drawn into the atlas on first use; nullptr when it no longer fits.
    const Entry* Get(FontSet& fonts, int fontIndex, int glyph, int pixelSize);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Coverage() const { return _coverage; }
    size_t GlyphCount() const { return _entries.size(); }
    // Grows whenever pixels change.
    uint32_t Version() const { return _version; }
    // The band of rows changed since the last call, [first, end); false when nothing changed.
    bool TakeDirtyRows(int& first, int& end);
    // True once a glyph was refused for lack of room.
    bool IsFull() const { return _bFull; }
    // Forgets every glyph (their atlas places become invalid).
    void Reset();

private:
    static uint64_t Key(int fontIndex, int glyph, int pixelSize);

    int _width, _height;
    std::vector<uint8_t> _coverage;
    std::unordered_map<uint64_t, Entry> _entries;
    int _cursorX = 1, _cursorY = 1, _rowHeight = 0;
    uint32_t _version = 1;
    int _dirtyFirst = 0, _dirtyEnd = 0;
    bool _bFull = false;
};

}  // namespace Engine
