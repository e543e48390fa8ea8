#pragma once

#include <exception>
#include <functional>

namespace Engine {

// Where the failure of a task that nobody awaited ends up: a fire-and-forget task that failed, or a finished
// task dropped without its failure ever being read. By default cancellations (CancelledError and every kind
// derived from it) are ignored and everything else is written to the engine log.
class UnobservedFailure {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Hands the failure to the handler. Never throws: a handler that fails is logged instead.
    static void Report(std::exception_ptr error) noexcept;
    // Replaces the handler; an empty one restores the default.
    static void SetHandler(Handler handler);
    // Ignores cancellations, logs everything else through Log::Exception.
    static void DefaultHandler(std::exception_ptr error);
    // True for CancelledError and the kinds derived from it.
    static bool IsCancellation(std::exception_ptr error) noexcept;
};

}  // namespace Engine
