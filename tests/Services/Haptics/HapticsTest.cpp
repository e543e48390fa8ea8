#include "Services/Haptics/Haptics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Services/Support/ServicesTest.h"

namespace {

using Services::Haptics::HapticPreset;
using Services::Haptics::Haptics;
using Kind = Services::Haptics::HapticsRecorder::Kind;

class HapticsTest : public ServicesTest {};

TEST_F(HapticsTest, RecordsPlaysWithTheirFrame) {
    Step(3);
    Haptics::PlayPreset(HapticPreset::Success);
    Haptics::PlayPreset(HapticPreset::None);
    Step();
    Haptics::Vibrate();
    Haptics::PlayPreset(HapticPreset::SoftImpact);
    const auto& e = Haptics::Recorder().Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].What, Kind::Preset);
    EXPECT_EQ(e[0].Frame, 3);
    EXPECT_EQ(e[1].What, Kind::Vibration);
    EXPECT_EQ(e[1].Frame, 4);
    EXPECT_EQ(Haptics::Recorder().Presets(), (std::vector{HapticPreset::Success, HapticPreset::SoftImpact}));
}

TEST_F(HapticsTest, SwitchAndSupportDecideWhatPlays) {
    struct Case {
        bool Active, Supported, Fallback;
        std::vector<Kind> Played;
    };
    const Case cases[] = {
        {true, true, false, {Kind::Preset}},
        {true, true, true, {Kind::Preset}},
        {false, true, false, {}},
        {false, false, true, {}},
        {true, false, false, {}},
        {true, false, true, {Kind::Vibration}},
    };
    for (const auto& c : cases) {
        Haptics::Reset();
        Haptics::SetHapticsActive(c.Active);
        Haptics::SetDeviceSupportsHaptics(c.Supported);
        Haptics::PlayPreset(HapticPreset::HeavyImpact, c.Fallback);
        std::vector<Kind> played;
        for (const auto& e : Haptics::Recorder().Entries()) played.push_back(e.What);
        EXPECT_EQ(played, c.Played) << c.Active << c.Supported << c.Fallback;
    }
}

TEST_F(HapticsTest, ScriptedFailuresRaiseAndThenPlaysResume) {
    Haptics::Recorder().FailNextPlays(1, [] { throw std::runtime_error("motor busy"); });
    EXPECT_THROW(Haptics::PlayPreset(HapticPreset::Selection), std::runtime_error);
    Haptics::PlayPreset(HapticPreset::Warning);
    EXPECT_EQ(Haptics::Recorder().Presets(), std::vector{HapticPreset::Warning});
}

TEST_F(HapticsTest, DebugModeLogsRequestsAndResetClearsEverything) {
    Haptics::SetDebugMode(true);
    Haptics::SetHapticsActive(false);
    Haptics::PlayPreset(HapticPreset::Failure);
    EXPECT_TRUE(log.Contains("Failure"));
    Engine::Runtime::Reset();
    EXPECT_TRUE(Haptics::HapticsActive());
    EXPECT_FALSE(Haptics::DebugMode());
    EXPECT_TRUE(Haptics::Recorder().Entries().empty());
    EXPECT_FALSE(Haptics::IsAndroid());
    EXPECT_FALSE(Haptics::IsIOS());
}

}  // namespace
