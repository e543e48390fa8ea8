/*
 * Converts the standard steady clock to seconds in a double and back, so SleepUntil expects a time
 * on the same scale as Now.
 */
#include "Engine/Platform/SteadyClock.h"

#include <chrono>
#include <thread>

namespace Engine {

namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

double SteadyClock::Now() {
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A time already past returns without waiting.
void SteadyClock::SleepUntil(double time) {
    const auto due = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(time)));
    std::this_thread::sleep_until(due);
}

}  // namespace Engine
