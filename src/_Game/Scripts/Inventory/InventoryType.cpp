#include "_Game/Scripts/Inventory/InventoryType.h"

namespace Game {

const InventoryType& InventoryType::None() {
    static const InventoryType none("None");
    return none;
}

std::size_t InventoryType::Hash() const {
    // Mixed with a constant of its own so that a kind does not hash like the bare text of its name.
    constexpr std::size_t kindSeed = 0x9E3779B97F4A7C15ull;
    const std::size_t nameHash = std::hash<std::string>{}(_name);
    return nameHash ^ (kindSeed + (nameHash << 6) + (nameHash >> 2));
}

}  // namespace Game
