/*
 * Plays haptics one at a time from a single waiting slot. Haptic puts a request into the slot; an
 * endless coroutine takes it out, plays it and pauses for Interval before it looks again. A newer
 * request overwrites one still waiting, so a burst does not build up a queue. Calls that use the
 * haptics service start the loop through EnsureStarted, but the on/off, query and Vibrate calls
 * then go straight to the service, past the slot.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"

#include <exception>
#include <optional>

#include "Engine/ArgumentOutOfRangeException.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "Services/Haptics/Haptics.h"

namespace QuillfenTeamKo7 {
namespace {

using Services::Haptics::HapticPreset;

struct HapticSlot {
    HapticType s_oneShotHapticType = HapticType::None;
    std::function<void()> s_oneShotHapticAction;

    void Empty() {
        s_oneShotHapticAction = nullptr;
        s_oneShotHapticType = HapticType::None;
    }
};

HapticSlot& Slot() {
    static HapticSlot slot;
    return slot;
}

// Set while the loop runs. Only a process reset (a fresh engine between tests) stops it; the next use starts a
// new one.
std::optional<Engine::CancellationSource>& LoopStop() {
    static std::optional<Engine::CancellationSource> stop;
    return stop;
}

Engine::Task<void> HapticLoop(Engine::CancellationToken stop) {
    HapticSlot& slot = Slot();
    for (;;) {
        if (slot.s_oneShotHapticType != HapticType::None && slot.s_oneShotHapticAction) {
            // Taken out before it plays, so a request made while it plays waits for the next turn.
            auto play = std::move(slot.s_oneShotHapticAction);
            // Needed after the move as well: a moved-from std::function is left in an unspecified
            // state, so it is set to null here.
            slot.Empty();
            try {
                play();
            } catch (...) {
                // One failed play must not silence haptics for the rest of the session.
                Logging::Exception(std::current_exception());
            }
            // Requests made during this pause land in the slot and the last one plays: LightImpact
            // followed by HeavyImpact leaves HeavyImpact.
            co_await Engine::Wait::Delay(VibrationManager::Interval, {Engine::FramePhase::EndOfFrame, stop});
        } else {
            // Drops a request that has only a type or only an action, so half of it cannot linger.
            slot.Empty();
            co_await Engine::Wait::Yield({Engine::FramePhase::EndOfFrame, stop});
        }
    }
}

const std::map<HapticType, HapticPreset>& PresetMap() {
    static const std::map<HapticType, HapticPreset> map = {
        {HapticType::None, HapticPreset::None},
        {HapticType::Selection, HapticPreset::Selection},
        {HapticType::Success, HapticPreset::Success},
        {HapticType::Warning, HapticPreset::Warning},
        {HapticType::Failure, HapticPreset::Failure},
        {HapticType::LightImpact, HapticPreset::LightImpact},
        {HapticType::MediumImpact, HapticPreset::MediumImpact},
        {HapticType::HeavyImpact, HapticPreset::HeavyImpact},
        {HapticType::RigidImpact, HapticPreset::RigidImpact},
        {HapticType::SoftImpact, HapticPreset::SoftImpact},
    };
    return map;
}

}  // namespace

// Reading the map counts as a use like any other: it starts the loop too.
const std::map<HapticType, HapticPreset>& VibrationManager::TypeMap() {
    EnsureStarted();
    return PresetMap();
}

void VibrationManager::EnsureStarted() {
    if (LoopStop()) return;
    PresetMap();
    Slot().Empty();
    // The source must exist before the loop starts: the loop takes its token, and its presence
    // keeps later calls from starting a second loop.
    LoopStop().emplace();
    HapticLoop(LoopStop()->Token()).Forget();
}

void VibrationManager::RegisterHapticAction(HapticType type, std::function<void()> hapticAction) {
    Slot().s_oneShotHapticType = type;
    Slot().s_oneShotHapticAction = std::move(hapticAction);
}

void VibrationManager::Haptic(HapticType type) {
    // Comes before the request is registered, because a first start empties the slot and would
    // wipe the request.
    EnsureStarted();
    if (type == HapticType::None) throw Engine::ArgumentOutOfRangeException("type");
    // The preset is looked up when the loop plays, not here. A type with no entry makes at() throw
    // inside the loop, which logs the exception and goes on.
    RegisterHapticAction(type, [type] { Services::Haptics::Haptics::PlayPreset(TypeMap().at(type)); });
}

void VibrationManager::SetHapticsActive(bool status) {
    EnsureStarted();
    Services::Haptics::Haptics::SetHapticsActive(status);
}

bool VibrationManager::HapticsSupported() {
    EnsureStarted();
    return Services::Haptics::Haptics::DeviceSupportsHaptics();
}

void VibrationManager::SetDebugMode(bool log) {
    EnsureStarted();
    Services::Haptics::Haptics::SetDebugMode(log);
}

bool VibrationManager::Android() {
    EnsureStarted();
    return Services::Haptics::Haptics::IsAndroid();
}

bool VibrationManager::iOS() {
    EnsureStarted();
    return Services::Haptics::Haptics::IsIOS();
}

void VibrationManager::Vibrate() {
    EnsureStarted();
    Services::Haptics::Haptics::Vibrate();
}

void VibrationManager::StopAllHaptics() {
    EnsureStarted();
    Services::Haptics::Haptics::StopAllHaptics();
}

void VibrationManager::Reset() {
    // Cancel comes before reset: without it the old loop would run on, and the next use would
    // start a second one on the same slot.
    if (LoopStop()) LoopStop()->Cancel();
    LoopStop().reset();
    Slot().Empty();
}

}  // namespace QuillfenTeamKo7
