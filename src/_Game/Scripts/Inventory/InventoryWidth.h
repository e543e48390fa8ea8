#pragma once

#include <cstdint>
#include <string>

namespace Game {

// How wide an item stands on the shelf, in hundredths of a world unit: the places of a shelf row are made for
// these four widths.
enum class InventoryWidth : int32_t {
    W20 = 20,
    W30 = 30,
    W40 = 40,
    W60 = 60,
};

// The member's name ("W20", "W30", "W40", "W60"); the bare number for a value outside the four.
std::string InventoryWidthName(InventoryWidth width);

}  // namespace Game
