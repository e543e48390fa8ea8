#pragma once

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"

namespace Engine {

namespace Detail {

// The shared outcome behind a completion source and the tasks it hands out.
template <class T>
class CompletionState {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    TaskStatus Status = TaskStatus::Running;
    std::optional<Stored> Value;
    std::exception_ptr Error;
    std::vector<std::coroutine_handle<>> Waiters;

    // Resumes the waiters one at a time, in the order they came; one that is destroyed meanwhile by an earlier
    // one has already left the list.
    void ResumeWaiters() {
        while (!Waiters.empty()) {
            std::coroutine_handle<> next = Waiters.front();
            Waiters.erase(Waiters.begin());
            next.resume();
        }
    }
    void RemoveWaiter(std::coroutine_handle<> waiter) {
        auto it = std::find(Waiters.begin(), Waiters.end(), waiter);
        if (it != Waiters.end()) Waiters.erase(it);
    }
};

template <class T>
class CompletionAwaiter {
public:
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> state) : _state(std::move(state)) {}
    CompletionAwaiter(const CompletionAwaiter&) = delete;
    CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
    ~CompletionAwaiter() {
        if (_waiting) _state->RemoveWaiter(_waiting);
    }

    bool await_ready() const noexcept { return _state->Status != TaskStatus::Running; }
    void await_suspend(std::coroutine_handle<> awaiting) {
        _state->Waiters.push_back(awaiting);
        _waiting = awaiting;
    }
    T await_resume() {
        _waiting = {};
        if (_state->Error) std::rethrow_exception(_state->Error);
        if constexpr (!std::is_void_v<T>) return *_state->Value;
    }

private:
    std::shared_ptr<CompletionState<T>> _state;
    std::coroutine_handle<> _waiting;
};

template <class T>
Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state) {
    if constexpr (std::is_void_v<T>) {
        co_await CompletionAwaiter<T>(std::move(state));
    } else {
        co_return co_await CompletionAwaiter<T>(std::move(state));
    }
}

// Lives as long as some copy of the source does; a source dropped unfinished ends its tasks as cancelled,
// since nothing could ever finish them (and their frames would never be freed).
template <class T>
class CompletionProducer {
public:
    CompletionProducer() : State(std::make_shared<CompletionState<T>>()) {}
    CompletionProducer(const CompletionProducer&) = delete;
    CompletionProducer& operator=(const CompletionProducer&) = delete;
    ~CompletionProducer() { Finish(TaskStatus::Cancelled, std::make_exception_ptr(CancelledError())); }

    bool Finish(TaskStatus status, std::exception_ptr error) {
        auto state = State;  // the waiters may drop the last source while they run
        if (state->Status != TaskStatus::Running) return false;
        state->Status = status;
        state->Error = std::move(error);
        state->ResumeWaiters();
        return true;
    }

    std::shared_ptr<CompletionState<T>> State;
};

}  // namespace Detail

// A task finished by hand: SetResult, SetFailure or SetCancelled, the first of them that is called wins.
// Copies share one outcome. GetTask() may be called any number of times; each task resumes inline inside the
// call that finishes the source, in the order they started waiting. When the last copy is dropped unfinished,
// its tasks end as cancelled (nothing could finish them any more).
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : _producer(std::make_shared<Detail::CompletionProducer<T>>()) {}

    // Each returns false (and changes nothing) when the source has already finished.
    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) {
        if (IsDone()) return false;
        _producer->State->Value.emplace(std::move(value));
        return _producer->Finish(TaskStatus::Succeeded, nullptr);
    }
    bool SetResult() requires std::is_void_v<T> {
        if (IsDone()) return false;
        return _producer->Finish(TaskStatus::Succeeded, nullptr);
    }
    bool SetFailure(std::exception_ptr error) {
        bool cancelled = UnobservedFailure::IsCancellation(error);
        return _producer->Finish(cancelled ? TaskStatus::Cancelled : TaskStatus::Failed, std::move(error));
    }
    bool SetCancelled() { return SetFailure(std::make_exception_ptr(CancelledError())); }

    bool IsDone() const { return _producer->State->Status != TaskStatus::Running; }
    TaskStatus Status() const { return _producer->State->Status; }

    // A task that finishes with this source.
    Task<T> GetTask() const { return Detail::AwaitCompletion<T>(_producer->State); }

private:
    std::shared_ptr<Detail::CompletionProducer<T>> _producer;
};

}  // namespace Engine
