#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

// The items a player can hold and use.
enum class ItemType : int32_t {
    None = 0,
    Hint = 1,
};

constexpr std::string_view ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::None:
            return "None";
        case ItemType::Hint:
            return "Hint";
    }
    return "";
}

}  // namespace Game
