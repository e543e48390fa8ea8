/*
 * Stores calls with their arguments, frame, phase, thread and a sequence number, and renders them
 * as text on demand. Record may run on any thread; the readers work on a copy taken under the
 * lock, so recording can go on while they format or count.
 */
#include "Services/Shared/ServiceRecorder.h"

#include <atomic>
#include <thread>

namespace Services {
namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id s_mainThread = std::this_thread::get_id();
// Shared by all recorders, so entries of different services can be put in one order.
std::atomic<uint64_t> s_sequence{0};

std::string Text(const ServiceRecorder::Entry& e) {
    // A call without arguments has no brackets; "SetUserProperty" with a and b becomes
    // "SetUserProperty(a, b)".
    if (e.Args.empty()) return e.Call;
    std::string text = e.Call + "(";
    for (size_t i = 0; i < e.Args.size(); ++i) text += (i ? ", " : "") + e.Args[i];
    return text + ")";
}

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == s_mainThread; }

void ServiceRecorder::Record(std::string call, std::vector<std::string> args) {
    // The number is drawn before the lock, so with two threads the list order may differ from the
    // sequence order.
    Entry entry{std::move(call), std::move(args),        Engine::Time::FrameCount(), Engine::Time::CurrentPhase(),
                IsMainThread(),  s_sequence.fetch_add(1)};
    std::lock_guard guard(_lock);
    _entries.push_back(std::move(entry));
}

std::vector<ServiceRecorder::Entry> ServiceRecorder::Entries() const {
    std::lock_guard guard(_lock);
    return _entries;
}

std::vector<std::string> ServiceRecorder::Calls() const {
    std::vector<std::string> out;
    for (const auto& e : Entries()) out.push_back(Text(e));
    return out;
}

std::vector<std::string> ServiceRecorder::Calls(std::string_view call) const {
    std::vector<std::string> out;
    for (const auto& e : Entries())
        if (e.Call == call) out.push_back(Text(e));
    return out;
}

int ServiceRecorder::Count(std::string_view call) const {
    int n = 0;
    for (const auto& e : Entries()) n += e.Call == call ? 1 : 0;
    return n;
}

void ServiceRecorder::Clear() {
    std::lock_guard guard(_lock);
    _entries.clear();
}

}  // namespace Services
