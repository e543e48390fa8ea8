/*
 * Checks that PrefsWrapper reads and writes through to StoredSettings under fixed keys, numbers as
 * float or int and install stamps as text. An unset value reads as 0 or as an empty text. Setters
 * take effect at once, but it takes Save to carry a value over an engine reset, which plays the
 * part of a restart here.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/PrefsWrapper.h"

#include "Engine/Runtime.h"
#include "Engine/StoredSettings.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Engine::StoredSettings;
using Game::PrefsWrapper;

class PrefsWrapperTest : public KitTest {};

TEST_F(PrefsWrapperTest, NumbersLiveUnderTheirKeysWithTheirTypes) {
    struct Case {
        const char* Key;
        // Getter and setter both go through float so that one table serves the float and the int
        // values; 12 survives the casts unchanged.
        std::function<float()> Get;
        std::function<void(float)> Set;
        bool IsFloat;
    };
    const Case cases[] = {
        {"play_time", PrefsWrapper::GetPlayTime, PrefsWrapper::SetPlayTime, true},
        {"total_play_count", [] { return float(PrefsWrapper::GetTotalPlayCount()); },
         [](float v) { PrefsWrapper::SetTotalPlayCount(int(v)); }, false},
        {"total_level_play_count", [] { return float(PrefsWrapper::GetTotalLevelPlayCount()); },
         [](float v) { PrefsWrapper::SetTotalLevelPlayCount(int(v)); }, false},
        {"start_count", [] { return float(PrefsWrapper::GetStartCount()); },
         [](float v) { PrefsWrapper::SetStartCount(int(v)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(c.Get(), 0.0f);
        c.Set(12.0f);
        EXPECT_EQ(c.Get(), 12.0f);  // read back at once, before any save
        if (c.IsFloat) {
            // The default of -1 exposes the stored type: a key written as float reads as missing
            // when asked for as int, and the other way round. Changing a setter's type would
            // therefore lose the values already stored.
            EXPECT_EQ(StoredSettings::GetFloat(c.Key, -1.0f), 12.0f);
            EXPECT_EQ(StoredSettings::GetInt(c.Key, -1), -1);
        } else {
            EXPECT_EQ(StoredSettings::GetInt(c.Key, -1), 12);
            EXPECT_EQ(StoredSettings::GetFloat(c.Key, -1.0f), -1.0f);
        }
    }
    // A fraction shows that the play time is not cut to a whole number on the way; 4.75 is exact
    // in binary, so plain equality holds.
    PrefsWrapper::SetPlayTime(4.75f);
    EXPECT_EQ(PrefsWrapper::GetPlayTime(), 4.75f);
}

TEST_F(PrefsWrapperTest, InstallStampsLiveUnderTheirKeysAsTexts) {
    struct Case {
        const char* Key;
        std::function<std::string()> Get;
        std::function<void(const std::string&)> Set;
    };
    const Case cases[] = {
        {"install_version", PrefsWrapper::GetInstallVersion, PrefsWrapper::SetInstallVersion},
        {"install_time", PrefsWrapper::GetInstallTime, PrefsWrapper::SetInstallTime},
        {"install_local_time", PrefsWrapper::GetInstallLocalTime, PrefsWrapper::SetInstallLocalTime},
        {"install_date", PrefsWrapper::GetInstallDate, PrefsWrapper::SetInstallDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(c.Get(), "");
        // The key inside the text makes each value unique, so a stamp left by another row cannot
        // pass for this one.
        c.Set(std::string("2024010209-") + c.Key);
        EXPECT_EQ(c.Get(), std::string("2024010209-") + c.Key);
        EXPECT_EQ(StoredSettings::GetString(c.Key), std::string("2024010209-") + c.Key);
    }
}

TEST_F(PrefsWrapperTest, SaveKeepsTheValuesForTheNextRunAndSettersAloneDoNot) {
    PrefsWrapper::SetStartCount(1);
    PrefsWrapper::SetInstallDate("20240102");
    PrefsWrapper::Save();
    // Set after the save, so the reset drops this 2 and the saved 1 comes back.
    PrefsWrapper::SetStartCount(2);
    Engine::Runtime::Reset();
    EXPECT_EQ(PrefsWrapper::GetStartCount(), 1);
    EXPECT_EQ(PrefsWrapper::GetInstallDate(), "20240102");

    StoredSettings::DeleteAll();
    EXPECT_EQ(PrefsWrapper::GetStartCount(), 0);
    EXPECT_EQ(PrefsWrapper::GetInstallDate(), "");
}

}  // namespace
