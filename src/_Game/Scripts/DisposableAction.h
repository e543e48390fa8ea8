#pragma once

#include <functional>

namespace Game {

// Runs a stored callback the first time it is disposed; later disposals do nothing.
class DisposableAction {
public:
    explicit DisposableAction(std::function<void()> disposeAction) : _disposeAction(std::move(disposeAction)) {}

    void Dispose() {
        // Emptied before the call so a callback that disposes again does not run twice.
        auto action = std::move(_disposeAction);
        _disposeAction = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _disposeAction;
};

}  // namespace Game
