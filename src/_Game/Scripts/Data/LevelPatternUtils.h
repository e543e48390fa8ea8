#pragma once

#include <string_view>

namespace Game {

// Numbers of an older, longer level plan (200 levels repeating from 179). The live level-file rule is LevelInfo's.
class LevelPatternUtils {
public:
    static int GetMaxLevel() { return 200; }
    static int GetLoopStartLevel() { return 179; }
    static std::string_view GetAddressableLevelPath() { return "Assets/_Game/Levels/Data/{0}.txt"; }
    static std::string_view GetAddressableVehiclePack() { return "Assets/_Game/Levels/Data/VehiclePack.txt"; }
};

}  // namespace Game
