#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Render/Font.h"

namespace Engine {

// The fonts tried in order for each character: Latin from the first, Japanese falling back to the next.
class FontSet {
public:
    struct Resolved {
        int FontIndex = -1;  // -1 when the set holds no font at all
        int Glyph = 0;
    };

    explicit FontSet(std::vector<std::shared_ptr<Font>> fonts);
    // The game's fonts: DejaVu Sans, then VL Gothic. Missing files are logged once and left out.
    static FontSet& Default();
    static std::vector<std::string> DefaultFontPaths();

    // The first font that has the character; a character none has draws the first font's missing-glyph box.
    Resolved Resolve(char32_t codepoint);
    int Count() const { return static_cast<int>(_fonts.size()); }
    bool Empty() const { return _fonts.empty(); }
    const Font& At(int index) const { return *_fonts.at(index); }

private:
    std::vector<std::shared_ptr<Font>> _fonts;
    std::unordered_map<char32_t, Resolved> _resolved;
};

}  // namespace Engine
