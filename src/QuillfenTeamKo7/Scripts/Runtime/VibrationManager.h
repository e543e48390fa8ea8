#pragma once

#include <functional>
#include <map>

#include "Engine/TimeSpan.h"
#include "QuillfenTeamKo7/Scripts/Runtime/HapticType.h"
#include "Services/Haptics/HapticPreset.h"

namespace QuillfenTeamKo7 {

// The game's one way to play haptics. A request waits in a single slot and a loop plays it at the end of the
// frame, then pauses 0.1 s of game time; a newer request replaces one not played yet. So a burst of taps gives
// one haptic, and the device never plays more than ten a second. The loop starts on first use of any member.
class VibrationManager {
public:
    // The pause after each played haptic.
    static constexpr Engine::TimeSpan Interval = Engine::TimeSpan::FromMilliseconds(100);

    // Each type plays the device preset of the same name; None plays nothing.
    static const std::map<HapticType, Services::Haptics::HapticPreset>& TypeMap();

    // Asks for one haptic. None raises Engine::ArgumentOutOfRangeException ("type") and keeps the slot.
    static void Haptic(HapticType type);
    // Off makes the device ignore plays; the loop and the slot carry on.
    static void SetHapticsActive(bool status);

    static bool HapticsSupported();
    static void SetDebugMode(bool log);
    static bool Android();
    static bool iOS();
    static void Vibrate();
    static void StopAllHaptics();
    // Stops the haptic loop and forgets the waiting haptic: the kit's part of a reset to before the first scene.
    static void Reset();

private:
    static void EnsureStarted();
    static void RegisterHapticAction(HapticType type, std::function<void()> hapticAction);
};

}  // namespace QuillfenTeamKo7
