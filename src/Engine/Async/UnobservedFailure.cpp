/*
 * Passes each reported exception to one replaceable handler shared by the whole program; the
 * default one logs it unless rethrowing it shows a cancellation.
 */
#include "Engine/Async/UnobservedFailure.h"

#include "Engine/Async/Cancellation.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

UnobservedFailure::Handler& CurrentHandler() {
    // Built on the first call, so a report made during static initialisation already finds a
    // handler.
    static UnobservedFailure::Handler handler = UnobservedFailure::DefaultHandler;
    return handler;
}

}  // namespace

void UnobservedFailure::Report(std::exception_ptr error) noexcept {
    if (!error) return;
    try {
        CurrentHandler()(error);
    } catch (...) {
        // Logging may throw too, and an exception leaving this noexcept function would call
        // std::terminate.
        try {
            Log::Exception(std::current_exception());
        } catch (...) {
            // Nothing left to tell it to.
        }
    }
}

void UnobservedFailure::SetHandler(Handler handler) {
    // Calling an empty std::function throws std::bad_function_call, so the default is stored in
    // its place.
    CurrentHandler() = handler ? std::move(handler) : Handler(DefaultHandler);
}

void UnobservedFailure::DefaultHandler(std::exception_ptr error) {
    if (!error || IsCancellation(error)) return;
    Log::Exception(error);
}

bool UnobservedFailure::IsCancellation(std::exception_ptr error) noexcept {
    if (!error) return false;
    try {
        // An exception_ptr does not expose its type, so it is rethrown and sorted by the catch
        // clauses.
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Engine
