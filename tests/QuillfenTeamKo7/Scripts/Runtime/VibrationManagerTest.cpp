/*
 * Plans haptic requests for exact frames and checks which presets VibrationManager plays and when.
 * A request goes into a single slot where a later one replaces it. A loop waiting at the end of
 * the frame plays what the slot holds, then pauses for 0.1 s of scaled time before it looks again.
 * FrameScript issues the requests during the frame update, Step runs the frames, and PlayedSoFar
 * turns the recorded entries into pairs of preset and frame for comparison.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/ArgumentOutOfRangeException.h"
#include "Engine/Async/TaskScheduler.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Support/KitTest.h"
#include "Services/Haptics/Haptics.h"

namespace {

using QuillfenTeamKo7::HapticType;
using QuillfenTeamKo7::VibrationManager;
using Services::Haptics::HapticPreset;
using Services::Haptics::Haptics;

// Runs the test's requests in the frame update of the frames they are planned for, as a tapped item would.
class FrameScript : public Engine::SceneComponent {
public:
    // Several actions may share a frame. A multimap keeps equal keys in the order of insertion, so
    // the last one planned is also the latest request.
    std::multimap<int64_t, std::function<void()>> Plan;

protected:
    void OnFrameUpdate() override {
        auto [first, last] = Plan.equal_range(Engine::Time::FrameCount());
        for (auto it = first; it != last; ++it) it->second();
    }
};

using Played = std::vector<std::pair<HapticPreset, int64_t>>;

class VibrationManagerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // 1/64 s frames sum exactly: the 0.1 s pause after a haptic ends in the 7th frame after it.
        driver.SetFrameTime(1.0 / 64.0);
        script = Engine::SceneObject::Create("Script")->AddComponent<FrameScript>();
    }

    // The frame is an absolute frame count and has to match exactly: an action planned for a frame
    // that has already passed does not run.
    void At(int64_t frame, std::function<void()> action) { script->Plan.emplace(frame, std::move(action)); }
    void At(int64_t frame, HapticType type) {
        At(frame, [type] { VibrationManager::Haptic(type); });
    }

    Played PlayedSoFar() const {
        Played out;
        for (const auto& e : haptics->Entries()) {
            // Vibrations and stops are left out, so a test about those has to read the entries
            // itself.
            if (e.What != Services::Haptics::RecordingHaptics::Kind::Preset) continue;
            EXPECT_EQ(e.Phase, Engine::FramePhase::EndOfFrame) << "haptics play at the end of the frame";
            out.emplace_back(e.Preset, e.Frame);
        }
        return out;
    }

    Engine::Ref<FrameScript> script;
};

TEST_F(VibrationManagerTest, ABurstInOneFramePlaysTheLatestOnceAtTheEndOfThatFrame) {
    At(5, HapticType::Selection);
    At(5, HapticType::Selection);
    At(5, HapticType::Selection);
    // Success is replaced in the slot by the Failure of the same frame and is never played.
    At(9, HapticType::Success);
    At(9, HapticType::Failure);
    Step(30);
    // Frame 9 is still inside the pause after frame 5 (frames 6 to 12), so Failure waits for frame 12.
    EXPECT_EQ(PlayedSoFar(), (Played{{HapticPreset::Selection, 5}, {HapticPreset::Failure, 12}}));
}

TEST_F(VibrationManagerTest, RequestsDuringThePauseCollapseIntoTheLatest) {
    At(5, HapticType::LightImpact);
    At(7, HapticType::Success);  // about 30 ms after the haptic of frame 5
    At(8, HapticType::Warning);
    At(11, HapticType::HeavyImpact);
    At(20, HapticType::SoftImpact);  // the pause after frame 12 ended in frame 19: plays at once
    Step(40);
    EXPECT_EQ(
        PlayedSoFar(),
        (Played{{HapticPreset::LightImpact, 5}, {HapticPreset::HeavyImpact, 12}, {HapticPreset::SoftImpact, 20}}));
}

TEST_F(VibrationManagerTest, EveryTypePlaysThePresetOfItsName) {
    const std::pair<HapticType, HapticPreset> cases[] = {
        {HapticType::Selection, HapticPreset::Selection},     {HapticType::Success, HapticPreset::Success},
        {HapticType::Warning, HapticPreset::Warning},         {HapticType::Failure, HapticPreset::Failure},
        {HapticType::LightImpact, HapticPreset::LightImpact}, {HapticType::MediumImpact, HapticPreset::MediumImpact},
        {HapticType::HeavyImpact, HapticPreset::HeavyImpact}, {HapticType::RigidImpact, HapticPreset::RigidImpact},
        {HapticType::SoftImpact, HapticPreset::SoftImpact},
    };
    Played expected;
    int64_t frame = 1;
    for (const auto& [type, preset] : cases) {
        At(frame, type);
        expected.emplace_back(preset, frame);
        // Seven frames of 1/64 s are about 0.109 s, just past the pause; after six, about 0.094 s,
        // the next haptic would still be held back. The nine types play in frames 1, 8 and so on
        // to 57, and the 64 frames run below cover them.
        frame += 7;
    }
    Step(static_cast<int>(frame));
    EXPECT_EQ(PlayedSoFar(), expected);
    // Haptic refuses None, so its mapping can be checked in the table but not by playing it.
    EXPECT_EQ(VibrationManager::TypeMap().at(HapticType::None), HapticPreset::None);
}

TEST_F(VibrationManagerTest, UnderTimeScaleZeroThePauseWaitsForScaledTime) {
    At(5, HapticType::Selection);
    At(6, [] { Engine::Time::SetTimeScale(0); });  // frame 6 still ran at full speed: 1/64 s of the pause
    At(8, HapticType::Success);
    At(9, HapticType::Failure);
    // The stopped frames add nothing to the pause, however many run. Failure has replaced Success
    // and stays in the slot meanwhile.
    Step(100);
    EXPECT_EQ(PlayedSoFar(), (Played{{HapticPreset::Selection, 5}}));
    Engine::Time::SetTimeScale(1);
    Step(10);
    // 6/64 s were still missing: frames 101 to 106 make them up.
    EXPECT_EQ(PlayedSoFar(), (Played{{HapticPreset::Selection, 5}, {HapticPreset::Failure, 106}}));
}

TEST_F(VibrationManagerTest, NoneIsRefusedAndKeepsThePendingRequest) {
    // None is turned down before the slot is touched, so Success is still waiting there and plays
    // at the end of the frame. The exception is caught inside the action to keep it out of the
    // frame update.
    At(3, [] {
        VibrationManager::Haptic(HapticType::Success);
        try {
            VibrationManager::Haptic(HapticType::None);
            ADD_FAILURE() << "None was accepted";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "type");
        }
    });
    Step(5);
    EXPECT_EQ(PlayedSoFar(), (Played{{HapticPreset::Success, 3}}));
}

TEST_F(VibrationManagerTest, SwitchedOffTheLoopStillTakesRequestsAndPauses) {
    At(1, [] { VibrationManager::SetHapticsActive(false); });
    At(5, HapticType::Success);  // taken at the end of frame 5, plays nothing, pauses until frame 12
    At(6, [] { VibrationManager::SetHapticsActive(true); });
    At(8, HapticType::Warning);
    Step(20);
    // Frame 12 and not 8 proves the silent pause: had the loop skipped it while switched off,
    // Warning would have played in the frame of its request.
    EXPECT_EQ(PlayedSoFar(), (Played{{HapticPreset::Warning, 12}}));
}

TEST_F(VibrationManagerTest, AFailedPlayIsLoggedAndLaterHapticsStillPlay) {
    // The throw hits the play in frame 2. If it escaped the loop, the loop would end and the
    // request of frame 15 would stay in the slot unplayed.
    haptics->FailNextPlays(1, [] { throw std::runtime_error("haptic engine stalled"); });
    At(2, HapticType::Selection);
    At(15, HapticType::Success);
    Step(20);
    EXPECT_TRUE(log.Contains("haptic engine stalled"));
    EXPECT_EQ(PlayedSoFar(), (Played{{HapticPreset::Success, 15}}));
}

TEST_F(VibrationManagerTest, AnyMemberStartsTheLoop) {
    // A member added to the class is not covered until it gets a row here.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"SetHapticsActive", [] { VibrationManager::SetHapticsActive(true); }},
        {"HapticsSupported", [] { (void)VibrationManager::HapticsSupported(); }},
        {"SetDebugMode", [] { VibrationManager::SetDebugMode(false); }},
        {"Android", [] { (void)VibrationManager::Android(); }},
        {"iOS", [] { (void)VibrationManager::iOS(); }},
        {"Vibrate", [] { VibrationManager::Vibrate(); }},
        {"StopAllHaptics", [] { VibrationManager::StopAllHaptics(); }},
        {"Haptic", [] { VibrationManager::Haptic(HapticType::Selection); }},
        {"TypeMap", [] { (void)VibrationManager::TypeMap(); }},
    };
    for (const auto& [name, call] : members) {
        // The reset removes the loop started by the row before; the count of zero confirms it, as
        // otherwise the next check would pass without the call.
        Engine::Runtime::Reset();
        ASSERT_EQ(Engine::TaskScheduler::ParkedCount(Engine::FramePhase::EndOfFrame), 0) << name;
        call();
        EXPECT_EQ(Engine::TaskScheduler::ParkedCount(Engine::FramePhase::EndOfFrame), 1) << name;
        // A second loop would take requests from the same slot and pause on its own, so repeated
        // calls must leave a single one parked.
        call();
        EXPECT_EQ(Engine::TaskScheduler::ParkedCount(Engine::FramePhase::EndOfFrame), 1) << name << " twice";
    }
}

TEST_F(VibrationManagerTest, PassThroughsReachTheDeviceWithoutTouchingTheSlot) {
    At(2, [] {
        VibrationManager::Haptic(HapticType::Warning);
        VibrationManager::Vibrate();
        VibrationManager::StopAllHaptics();
    });
    Step(4);
    using Kind = Services::Haptics::RecordingHaptics::Kind;
    std::vector<Kind> kinds;
    for (const auto& e : haptics->Entries()) kinds.push_back(e.What);
    // The haptic was asked for first but is recorded last, because it waits in the slot for the
    // end of the frame while the other two go straight through. StopAllHaptics does not clear a
    // waiting request.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Vibration, Kind::StopAll, Kind::Preset}));
    EXPECT_TRUE(VibrationManager::HapticsSupported());
    haptics->Supported = false;
    EXPECT_FALSE(VibrationManager::HapticsSupported());
    VibrationManager::SetDebugMode(true);
    EXPECT_TRUE(Haptics::DebugMode());
    EXPECT_FALSE(VibrationManager::Android());
    EXPECT_FALSE(VibrationManager::iOS());
}

}  // namespace
