// Level files: any bytes either read as a level the board can play or are refused with a record error.

#include "Engine/Serialization/RecordFormatError.h"
#include "FuzzSupport.h"
#include "_Game/Scripts/Loader/LevelLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Game::Data::Level level = Game::LevelLoader::ParseLevelData(FuzzSupport::Text(data, size), "fuzz.txt");
        if (level.InventoryIds.Ids.empty() || level.Goals.Ids.empty()) FuzzSupport::Fail("an unplayable level read");
        for (const auto& box : level.Goals.Ids)
            if (box.size() > Game::LevelLoader::MaxGoalsPerBox) FuzzSupport::Fail("a box with too many goals read");
        Game::LevelLoader::CheckTutorialLevel(level, "fuzz.txt");
    } catch (const Engine::RecordFormatError& e) {
        FuzzSupport::RequireClearError(e);
    }
    return 0;
}
