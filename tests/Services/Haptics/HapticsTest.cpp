/*
 * Checks how haptic requests pass from the static Haptics front to the device that is current. The
 * front decides whether a request plays at all, and whether as a preset or as a plain vibration,
 * and the device records the outcome. Tests use the fixture's recording device, install their own
 * with SetCurrent, or fall back to the desktop one through a reset or a null device.
 */
#include "Services/Haptics/Haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Services/Haptics/DesktopHaptics.h"
#include "Services/Haptics/RecordingHaptics.h"
#include "Services/Support/ServicesTest.h"

namespace {

using Services::Haptics::DesktopHaptics;
using Services::Haptics::HapticPreset;
using Services::Haptics::Haptics;
using Services::Haptics::RecordingHaptics;
using Kind = RecordingHaptics::Kind;

class HapticsTest : public ServicesTest {};

TEST_F(HapticsTest, RecordsPlaysWithTheirFrame) {
    Step(3);
    Haptics::PlayPreset(HapticPreset::Success);
    Haptics::PlayPreset(HapticPreset::None);
    Step();
    Haptics::Vibrate();
    Haptics::PlayPreset(HapticPreset::SoftImpact);
    const auto& e = haptics->Entries();
    // Four requests leave three entries, because the None preset plays nothing.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].What, Kind::Preset);
    EXPECT_EQ(e[0].Frame, 3);
    EXPECT_EQ(e[1].What, Kind::Vibration);
    EXPECT_EQ(e[1].Frame, 4);
    // The plain vibration is left out of this list, though it has its place among the entries.
    EXPECT_EQ(haptics->Presets(), (std::vector{HapticPreset::Success, HapticPreset::SoftImpact}));
}

TEST_F(HapticsTest, SwitchAndSupportDecideWhatPlays) {
    struct Case {
        bool Active, Supported, Fallback;
        std::vector<Kind> Played;
    };
    // The switch comes first: when it is off, nothing plays, even with the fallback allowed. A
    // supported device plays the preset and ignores the fallback, which matters only where presets
    // are unsupported.
    const Case cases[] = {
        {true, true, false, {Kind::Preset}},
        {true, true, true, {Kind::Preset}},
        {false, true, false, {}},
        {false, false, true, {}},
        {true, false, false, {}},
        {true, false, true, {Kind::Vibration}},
    };
    for (const auto& c : cases) {
        // A new device for each case, so that its entries hold this case's play alone.
        auto device = std::make_shared<RecordingHaptics>();
        device->Supported = c.Supported;
        Haptics::SetCurrent(device);
        Haptics::SetHapticsActive(c.Active);
        EXPECT_EQ(Haptics::DeviceSupportsHaptics(), c.Supported);
        Haptics::PlayPreset(HapticPreset::HeavyImpact, c.Fallback);
        std::vector<Kind> played;
        for (const auto& e : device->Entries()) played.push_back(e.What);
        EXPECT_EQ(played, c.Played) << c.Active << c.Supported << c.Fallback;
    }
}

TEST_F(HapticsTest, ScriptedFailuresRaiseAndThenPlaysResume) {
    haptics->FailNextPlays(1, [] { throw std::runtime_error("motor busy"); });
    // The failure reaches the caller, and the failed play is not recorded: only Warning is in the
    // list below.
    EXPECT_THROW(Haptics::PlayPreset(HapticPreset::Selection), std::runtime_error);
    Haptics::PlayPreset(HapticPreset::Warning);
    EXPECT_EQ(haptics->Presets(), std::vector{HapticPreset::Warning});
}

// A reset (a new test, a new run) leaves no test device behind: the desktop one plays again, with the switch on.
TEST_F(HapticsTest, DebugModeLogsRequestsAndResetClearsEverything) {
    Haptics::SetDebugMode(true);
    Haptics::SetHapticsActive(false);
    // The request is logged although the switch is off, so the log shows what was asked for, not
    // what played.
    Haptics::PlayPreset(HapticPreset::Failure);
    EXPECT_TRUE(log.Contains("Failure"));
    Engine::Runtime::Reset();
    EXPECT_TRUE(Haptics::HapticsActive());
    EXPECT_FALSE(Haptics::DebugMode());
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Current()), nullptr);
    EXPECT_TRUE(Haptics::DeviceSupportsHaptics());
    Haptics::PlayPreset(HapticPreset::Failure);
    // The first request was stopped by the switch and the second went to the desktop device, so
    // the fixture's device stayed empty.
    EXPECT_TRUE(haptics->Entries().empty());
    EXPECT_FALSE(Haptics::IsAndroid());
    EXPECT_FALSE(Haptics::IsIOS());
}

// The desktop device shakes nothing and keeps only the latest play, for the window's indicator.
TEST_F(HapticsTest, TheDesktopDeviceKeepsOnlyTheLatestPlay) {
    auto desktop = std::make_shared<DesktopHaptics>();
    Haptics::SetCurrent(desktop);
    // Frame -1 marks a device that has not played yet, since 0 is a real frame.
    EXPECT_EQ(desktop->Latest().Frame, -1);
    Step(2);
    Haptics::PlayPreset(HapticPreset::Success);
    Step();
    Haptics::PlayPreset(HapticPreset::Warning);
    EXPECT_EQ(desktop->Latest().Preset, HapticPreset::Warning);
    EXPECT_EQ(desktop->Latest().Frame, 3);
    Haptics::Vibrate();
    // A plain vibration also replaces the latest play, and shows as the None preset.
    EXPECT_EQ(desktop->Latest().Preset, HapticPreset::None);
    Haptics::SetCurrent(nullptr);
    // The old device is still held here, so a new one cannot have the same address by chance.
    EXPECT_NE(&Haptics::Current(), desktop.get());
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Current()), nullptr);
}

}  // namespace
