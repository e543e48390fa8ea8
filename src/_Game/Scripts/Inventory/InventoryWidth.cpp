#include "_Game/Scripts/Inventory/InventoryWidth.h"

namespace Game {

std::string InventoryWidthName(InventoryWidth width) {
    switch (width) {
        case InventoryWidth::W20:
            return "W20";
        case InventoryWidth::W30:
            return "W30";
        case InventoryWidth::W40:
            return "W40";
        case InventoryWidth::W60:
            return "W60";
    }
    // Only broken content gets here; the number still tells what the file held.
    return std::to_string(static_cast<int32_t>(width));
}

}  // namespace Game
