// The localization table (a tab-separated text, a column per language): any text reads as a table for either
// language, with a log line for what it cannot use, and never ends the game.

#include "FuzzSupport.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using QuillfenTeamKo7::LocalizationManager;
    const std::string_view text = FuzzSupport::Text(data, size);
    for (const char* language : {"en", "ja"}) {
        for (const auto& [key, value] : LocalizationManager::Parse(text, language))
            if (key.empty()) FuzzSupport::Fail("a row with an empty key was read");
    }
    return 0;
}
