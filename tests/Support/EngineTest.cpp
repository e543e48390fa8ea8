/*
 * Gives each test an empty data folder of its own and a reset runtime, and clears both away
 * afterwards.
 */
#include "Support/EngineTest.h"

#include <unistd.h>
#include <atomic>

#include "Engine/Application.h"

void EngineTest::SetUp() {
    InstallLayers();
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter the tests within one.
    dataDir = std::filesystem::temp_directory_path() /
              ("shelfpack-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Engine::Application::SetDataDirectory(dataDir);
    Engine::Runtime::Reset();
}

void EngineTest::TearDown() {
    Engine::Runtime::Reset();
    // With an error code, a failed deletion does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
