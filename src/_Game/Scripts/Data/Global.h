#pragma once

#include <string_view>

namespace Game {

// The game's fixed numbers and content keys, in one place so that balance changes touch one file.
// Keys with {0} are filled in with a type or alignment name through the asset store's safe key formatting.
struct Global {
    static constexpr float MinLoadingTime = 0.5f;  // seconds the loading curtain stays up at least
    static constexpr int InitialCoin = 300;        // coins of a new player

    struct Level {
        static constexpr int Max = 40;        // highest level with a file of its own
        static constexpr int LoopStart = 33;  // first file of the tail that later levels repeat
    };

    struct Inventory {
        static constexpr std::string_view AddressablePath = "Assets/_Game/Inventory/Prefabs/{0}.prefab";
        static constexpr std::string_view AddressableIdPath = "Assets/_Game/Levels/Data/inventories.txt";
        static constexpr std::string_view ThumbnailAddressablePath = "Assets/_Game/Inventory/Thumbnails/{0}.png";
    };

    struct Layout {
        static constexpr float ZInterval = 0.4f;  // depth from one shelf row to the next one behind it
        static constexpr std::string_view AlignmentAddressablePath =
            "Assets/_Game/Shelf/Alignment/ShelfAlignment_{0}.prefab";
    };

    struct Item {
        static constexpr int UnlockLevelHint = 3;    // level from which the hint item can be used
        static constexpr int RequiredCoinHint = 30;  // coins the hint item costs
        static constexpr int InitialNum = 5;         // starting count of every item and booster
        static constexpr int Price = 290;            // coin price of any item
    };

    struct Stock {
        static constexpr int MaxNum = 7;      // stock slots after expansion
        static constexpr int DefaultNum = 5;  // usable stock slots before expansion
    };
};

}  // namespace Game
