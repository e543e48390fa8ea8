/*
 * Buffers events until a consumer drains them: Enqueue adds at the back, ProcessEventQueue empties
 * from the front.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/EventQueue.h"

#include <string>

#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"

namespace QuillfenTeamKo7::Integration {

void EventQueue::Enqueue(const AnalyticsGameEvent& gameEvent) {
    if (_queue.size() >= MaxCount) {
        _queue.pop_front();
        ++_dropped;
        if (!_bWarned) {
            _bWarned = true;
            Logging::Warning("Analytics events are piling up while the service is not ready; the oldest of " +
                             std::to_string(MaxCount) + " are dropped");
        }
    }
    // Copied because events share their map, and later changes would reach a queued one.
    AnalyticsGameEvent::Params copy;
    if (gameEvent.eventParams) copy = *gameEvent.eventParams;
    _queue.emplace_back(gameEvent.eventName, std::move(copy));
}

void EventQueue::ProcessEventQueue(const std::function<void(const AnalyticsGameEvent&)>& callback) {
    while (!_queue.empty()) {
        // Taken out before the callback runs, so an event it enqueues is handled in this same run.
        AnalyticsGameEvent next = std::move(_queue.front());
        _queue.pop_front();
        callback(next);
    }
    _bWarned = false;
}

}  // namespace QuillfenTeamKo7::Integration
