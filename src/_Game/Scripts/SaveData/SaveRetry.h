#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Game::SaveData {

// Saves that failed (a full disk, a folder that went away) are tried again by themselves, so progress made while
// the disk was away reaches it once it is back: first after FirstDelay seconds of real time, then at twice the
// wait each time, up to MaxDelay, until a save of that record succeeds. Nothing here ever ends the game; the save
// itself logs each failure.
class SaveRetry {
public:
    static constexpr double FirstDelay = 1.0;
    static constexpr double MaxDelay = 60.0;

    // The save of `key` failed; `retry` saves it again (and reports back through Failed or Succeeded).
    static void Failed(std::string_view key, std::function<void()> retry);
    // The save of `key` went through: no retry is due any more.
    static void Succeeded(std::string_view key);
    static bool IsPending(std::string_view key);

    // Drops every pending retry (before the first scene).
    static void Reset();
};

}  // namespace Game::SaveData
