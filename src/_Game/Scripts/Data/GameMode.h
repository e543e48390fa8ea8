#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

// How a level is being played. Every level is played as Level; Tournament is reserved.
enum class GameMode : int32_t {
    Level = 0,
    Tournament = 1,
};

// The member's name, which is also the mode value the level events carry.
constexpr std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Level:
            return "Level";
        case GameMode::Tournament:
            return "Tournament";
    }
    return "";
}

}  // namespace Game
