#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The named layer table (32 layers). Objects sit on one layer; cameras and queries filter by masks of layers.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;

    // Index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    template <class... Names>
    static uint32_t Mask(Names... names) {
        uint32_t mask = 0;
        ((mask |= MaskOf(names)), ...);
        return mask;
    }
    static uint32_t MaskOf(std::string_view name);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    // Names a layer (content can add layers beyond the built-in ones).
    static void Define(int layer, std::string name);
};

}  // namespace Engine
