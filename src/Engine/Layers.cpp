/*
 * Translates between layer names, indices and bit masks over one table, built on first use. Define
 * edits that same table, so later lookups and masks see the new name.
 */
#include "Engine/Layers.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

std::array<std::string, Layers::Count>& Table() {
    static std::array<std::string, Layers::Count> table = [] {
        std::array<std::string, Layers::Count> t{};
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        t[6] = "Inventory";
        t[7] = "Board";
        t[8] = "Effect";
        t[9] = "Stock";
        return t;
    }();
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& t = Table();
    // Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lower
    // index wins.
    for (int i = 0; i < Count; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < Count ? Table()[layer] : std::string(); }

uint32_t Layers::MaskOf(std::string_view name) {
    int layer = NameToLayer(name);
    // "Water" is layer 4, so its mask is 1 << 4 = 16.
    return layer < 0 ? 0u : (1u << layer);
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= Count) throw std::out_of_range("Layer index out of range");
    Table()[layer] = std::move(name);
}

}  // namespace Engine
