#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AnalyticsGameEvent.h"

namespace QuillfenTeamKo7::Integration {

// The mobile-analytics events made while that service is not ready yet, oldest first, each with a copy of its
// parameters. It holds at most MaxCount events: a service that never comes up must not grow it without end, so
// the oldest event goes when a newer one arrives at a full queue (with one warning per run of drops).
class EventQueue {
public:
    static constexpr size_t MaxCount = 256;

    void Enqueue(const AnalyticsGameEvent& gameEvent);
    // Takes the events out one by one, oldest first, and hands each to `callback` until the queue is empty.
    void ProcessEventQueue(const std::function<void(const AnalyticsGameEvent&)>& callback);

    size_t Count() const { return _queue.size(); }
    size_t DroppedCount() const { return _dropped; }

private:
    std::deque<AnalyticsGameEvent> _queue;
    size_t _dropped = 0;
    bool _bWarned = false;
};

}  // namespace QuillfenTeamKo7::Integration
