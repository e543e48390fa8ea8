#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Engine/Runtime.h"

// Base fixture of engine and game tests: a fresh engine (as before the first scene), a private data folder,
// a log capture and a headless driver at 60 frames a second.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames.
    void Step(int frames = 1) { driver.Step(frames); }

    Engine::HeadlessDriver driver{1.0 / 60.0};
    Engine::LogCapture log;
    std::filesystem::path dataDir;
};
