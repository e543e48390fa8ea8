#include "Engine/Async/ParkedWait.h"

#include <unordered_map>

#include "Engine/Async/TaskScheduler.h"

namespace Engine {
namespace {

// Failures other than the token's cancellation are rare (a condition that throws): they wait here, keyed by their
// wait, rather than making every wait larger. Never destroyed, like the scheduler's queues.
std::unordered_map<const ParkedWait*, std::exception_ptr>& Failures() {
    static auto* failures = new std::unordered_map<const ParkedWait*, std::exception_ptr>;
    return *failures;
}

}  // namespace

void ParkedWait::SetFailure(std::exception_ptr error) {
    Failures()[this] = std::move(error);
    _outcome = Outcome::Failed;
}

void ParkedWait::RaiseFailure() {
    Outcome outcome = std::exchange(_outcome, Outcome::Over);
    if (outcome == Outcome::Cancelled) throw CancelledError();
    auto node = Failures().extract(this);
    std::rethrow_exception(node.mapped());
}

void ParkedWait::DropFailure() noexcept { Failures().erase(this); }

void ParkedWait::await_suspend(std::coroutine_handle<> awaiting) { TaskScheduler::Park(*this, awaiting); }

void ParkedWait::Unpark() noexcept { TaskScheduler::Remove(*this); }

}  // namespace Engine
