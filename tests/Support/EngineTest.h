#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Engine/Runtime.h"

// Base fixture of the engine's tests, and of the fixtures of the layers above (each installs its own layers): a
// fresh program (every installed layer as before the first scene), a private data folder, a log capture and a
// headless driver at 60 frames a second.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Installs the layers the tests need (the engine alone here); runs first in SetUp.
    virtual void InstallLayers() { Engine::Runtime::Install(); }
    void TearDown() override;

    // Runs frames.
    void Step(int frames = 1) { driver.Step(frames); }

    Engine::HeadlessDriver driver{1.0 / 60.0};
    Engine::LogCapture log;
    std::filesystem::path dataDir;
};
