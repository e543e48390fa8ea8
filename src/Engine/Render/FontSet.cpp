/*
 * Picks a font and glyph for each character by asking the fonts in order, and remembers the
 * answer. Null fonts are dropped at construction, so a font index from a non-empty set refers to a
 * loaded font.
 */
#include "Engine/Render/FontSet.h"

namespace Engine {

FontSet::FontSet(std::vector<std::shared_ptr<Font>> fonts) {
    for (auto& f : fonts)
        if (f) _fonts.push_back(std::move(f));
}

std::vector<std::string> FontSet::DefaultFontPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"};
}

FontSet& FontSet::Default() {
    // Fonts load on the first call only; later calls share this set and its cache.
    static FontSet set = [] {
        std::vector<std::shared_ptr<Font>> fonts;
        for (const auto& path : DefaultFontPaths()) fonts.push_back(Font::Load(path));
        return FontSet(std::move(fonts));
    }();
    return set;
}

FontSet::Resolved FontSet::Resolve(char32_t codepoint) {
    auto found = _resolved.find(codepoint);
    if (found != _resolved.end()) return found->second;
    Resolved r;
    if (!_fonts.empty()) {
        // Stands if no font matches: font 0 with glyph 0.
        r.FontIndex = 0;
        for (int i = 0; i < Count(); ++i) {
            int glyph = _fonts[i]->GlyphIndex(codepoint);
            if (glyph != 0) {
                r = {i, glyph};
                break;
            }
        }
    }
    // Misses are stored too, so they are not searched again.
    _resolved.emplace(codepoint, r);
    return r;
}

}  // namespace Engine
