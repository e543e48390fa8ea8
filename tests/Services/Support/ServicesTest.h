#pragma once

#include <memory>

#include "Services/Haptics/Haptics.h"
#include "Services/Haptics/RecordingHaptics.h"
#include "Services/ServicesLayer.h"
#include "Support/EngineTest.h"

// Base fixture of the services' tests, and of the kits' and the game's: the engine fixture with the services
// installed (and reset with it), and the recording haptic device in place of the desktop one.
class ServicesTest : public EngineTest {
protected:
    void InstallLayers() override { Services::ServicesLayer::Install(); }
    void SetUp() override {
        EngineTest::SetUp();
        Services::Haptics::Haptics::SetCurrent(haptics);
    }

    std::shared_ptr<Services::Haptics::RecordingHaptics> haptics =
        std::make_shared<Services::Haptics::RecordingHaptics>();
};
