// The stored settings file (prefs.json): whatever it holds, reading it never fails the game, and once the game
// has saved what it kept, the next start reads that file without a complaint and finds the same values.

#include <string>

#include "Engine/Log.h"
#include "Engine/StoredSettings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Engine::StoredSettings;
    FuzzSupport::ClearDataFolder();
    FuzzSupport::WriteFile(FuzzSupport::DataFolder() / "prefs.json", FuzzSupport::Text(data, size));
    StoredSettings::Reset();
    const int count = StoredSettings::GetInt("start_count", -7);
    const float playTime = StoredSettings::GetFloat("play_time", -7.0f);
    const std::string date = StoredSettings::GetString("install_date", "none");
    StoredSettings::SetInt("fuzz", 1);  // the game always has something to save at its end
    StoredSettings::Save();

    StoredSettings::Reset();
    Engine::LogCapture log;
    if (StoredSettings::GetInt("start_count", -7) != count) FuzzSupport::Fail("start_count changed across a save");
    const float again = StoredSettings::GetFloat("play_time", -7.0f);
    if (!(again == playTime || (again != again && playTime != playTime)))
        FuzzSupport::Fail("play_time changed across a save");
    if (StoredSettings::GetString("install_date", "none") != date) FuzzSupport::Fail("install_date changed");
    if (!log.Lines(Engine::LogLevel::Error).empty()) FuzzSupport::Fail("a saved file read back with errors");
    StoredSettings::Reset();
    return 0;
}
