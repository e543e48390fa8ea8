#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Services {

// A service's callback that any number of handlers subscribe to. Handlers run in the order they subscribed; a
// handler added or removed while the callbacks run takes effect from the next run.
template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        _handlers.push_back({_nextId, std::move(handler)});
        return _nextId++;
    }
    void Remove(Id id) {
        std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
    }
    void Clear() { _handlers.clear(); }
    size_t Count() const { return _handlers.size(); }

    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& h : handlers)
            if (h.second) h.second(args...);
    }

private:
    std::vector<std::pair<Id, Handler>> _handlers;
    Id _nextId = 1;
};

}  // namespace Services
