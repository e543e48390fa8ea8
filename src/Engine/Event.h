#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of handlers called in the order they were added. Add keeps what is there (and gives back the id that
// Remove takes); Assign replaces every handler with one, as a plainly assigned callback would. A handler added or
// removed while the event is being raised takes effect from the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int id = _nextId++;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.Id == id; });
    }
    // Replaces every handler; an empty handler leaves none.
    void Assign(Handler handler) {
        _handlers.clear();
        if (handler) Add(std::move(handler));
    }
    void Clear() { _handlers.clear(); }

    size_t Count() const { return _handlers.size(); }
    explicit operator bool() const { return !_handlers.empty(); }

    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& e : handlers)
            if (e.Call) e.Call(args...);
    }

private:
    struct Entry {
        int Id;
        Handler Call;
    };
    std::vector<Entry> _handlers;
    int _nextId = 1;
};

}  // namespace Engine
