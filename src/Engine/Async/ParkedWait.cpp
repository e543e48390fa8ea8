#include "Engine/Async/ParkedWait.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "Engine/Async/TaskScheduler.h"

namespace Engine::Detail {
namespace {

// Failures other than the token's cancellation are rare (a condition that throws): they wait here, keyed by their
// wait, rather than making every wait larger. Never destroyed, like the scheduler's queues.
std::unordered_map<const WaitCore*, std::exception_ptr>& Failures() {
    static auto* failures = new std::unordered_map<const WaitCore*, std::exception_ptr>;
    return *failures;
}

}  // namespace

// [SECTION] Parked entries (plain pairs of pointers: moved by copying their bytes)

void ParkedEntries::reserve(size_t count) {
    if (count <= capacity()) return;
    const size_t used = size();
    auto* grown = static_cast<ParkedEntry*>(::operator new(count * sizeof(ParkedEntry)));
    if (used > 0) std::memcpy(grown, _begin, used * sizeof(ParkedEntry));
    ::operator delete(_begin);
    _begin = grown;
    _end = grown + used;
    _limit = grown + count;
}

void ParkedEntries::GrowAndAdd(ParkedEntry e) {
    reserve(std::max<size_t>(16, 2 * capacity()));
    *_end++ = e;
}

void ParkedEntries::Append(const ParkedEntry* first, const ParkedEntry* last) {
    const auto count = static_cast<size_t>(last - first);
    if (count == 0) return;
    if (size() + count > capacity()) reserve(std::max(size() + count, 2 * capacity()));
    std::memcpy(_end, first, count * sizeof(ParkedEntry));
    _end += count;
}

void ParkedEntries::DropEmpty() {
    _end = std::remove_if(_begin, _end, [](const ParkedEntry& e) { return !e.Wait; });
}

// [SECTION] Waits

void WaitCore::SetFailure(std::exception_ptr error) {
    Failures()[this] = std::move(error);
    _outcome = Outcome::Failed;
}

void WaitCore::RaiseFailure() {
    Outcome outcome = std::exchange(_outcome, Outcome::Over);
    if (outcome == Outcome::Cancelled) throw CancelledError();
    auto node = Failures().extract(this);
    std::rethrow_exception(node.mapped());
}

void WaitCore::DropFailure() noexcept { Failures().erase(this); }

void WaitCore::ParkDelay(std::coroutine_handle<> awaiting) { TaskScheduler::Park(*this, awaiting); }

void WaitCore::Unpark() noexcept { TaskScheduler::Remove(*this); }

}  // namespace Engine::Detail
