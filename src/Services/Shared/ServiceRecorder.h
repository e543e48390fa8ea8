#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Time.h"

namespace Services {

// What reached a recording service: every call with its arguments as texts, the frame and phase it came in, and
// whether it came from the main thread. Tests read the list; "Name(a, b)" texts make orders easy to compare.
class ServiceRecorder {
public:
    struct Entry {
        std::string Call;
        std::vector<std::string> Args;
        int64_t Frame;
        Engine::FramePhase Phase;
        bool bMainThread;
        // Counts calls across every recording service, so orders between services can be told.
        uint64_t Sequence;
    };

    void Record(std::string call, std::vector<std::string> args = {});

    std::vector<Entry> Entries() const;
    // "Name(a, b)" per call, in order; "Name" for a call without arguments.
    std::vector<std::string> Calls() const;
    // Only the calls of one name, as texts.
    std::vector<std::string> Calls(std::string_view call) const;
    int Count(std::string_view call) const;
    void Clear();

private:
    mutable std::mutex _lock;
    std::vector<Entry> _entries;
};

// Tells the main thread (the one that ran the program's start) from the services' workers.
bool IsMainThread();

}  // namespace Services
