#pragma once

// Coroutine tasks on the frame loop: single-threaded, started eagerly.
//
//   Engine::Task<int> CountFrontItems(Engine::Ref<Shelf> shelf, Engine::CancellationToken ct) {
//       co_await Engine::Wait::NextFrame(ct);
//       co_return shelf->FrontCount();
//   }
//
// - Calling a task function runs its body up to its first suspension, inside the call.
// - Awaiting a finished task goes on at once, without suspending; a task that finishes resumes the coroutine
//   awaiting it inline. No symmetric transfer: a long run of awaits of finished tasks never deepens the stack.
// - Dropping an unfinished Task lets it run on to its end; Forget() says so explicitly. A failure nobody reads
//   (by awaiting or Result()) goes to UnobservedFailure when the task is dropped or, if already dropped, when it
//   fails. Cancellations are ignored there, everything else is logged.
// - A task has at most one awaiter at a time; a finished task can be awaited any number of times.
// - Coroutine lambdas must not capture: the captures live in the lambda object, which is usually gone by the
//   first suspension. Pass what the body needs by value into a named coroutine function instead.
// - g++ 12 destroys twice a capturing closure or a brace-built aggregate written inside a co_await expression:
//   name such values before the co_await (constructor calls such as `{FramePhase::EndOfFrame, ct}` for
//   WaitOptions are fine).
// - Arguments taken by reference dangle just the same once the caller's objects are gone: take them by value
//   (a Ref<T> for scene objects) in every coroutine that suspends.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/UnobservedFailure.h"

namespace Engine {

template <class T = void>
class Task;

enum class TaskStatus : uint8_t {
    Running,    // not finished yet
    Succeeded,  // returned normally
    Failed,     // ended by an exception other than a cancellation
    Cancelled,  // ended by CancelledError (or a kind derived from it)
};

namespace Detail {

// What every task frame keeps besides its value.
class TaskPromiseBase {
public:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) const noexcept {
            self.promise().Finish(self);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept {
        _error = std::current_exception();
        _status = UnobservedFailure::IsCancellation(_error) ? TaskStatus::Cancelled : TaskStatus::Failed;
    }

    // Runs at the final suspension: resumes the awaiter inline, then frees the frame if nobody owns it.
    void Finish(std::coroutine_handle<> self) noexcept {
        std::coroutine_handle<> next = std::exchange(_continuation, {});
        // Read before resuming: resuming may let the owner drop the task and so free this frame.
        const bool detached = _detached;
        if (next) next.resume();
        if (!detached) return;
        if (_error && !_observed) UnobservedFailure::Report(_error);
        self.destroy();
    }

    void RethrowIfFailed() {
        _observed = true;
        if (_error) std::rethrow_exception(_error);
    }

    std::coroutine_handle<> _continuation;
    std::exception_ptr _error;
    TaskStatus _status = TaskStatus::Running;
    bool _detached = false;  // no Task owns the frame any more: it frees itself when it ends
    bool _observed = false;  // someone read the outcome (awaited it or asked for the result)
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    void return_value(T value) {
        _value.emplace(std::move(value));
        _status = TaskStatus::Succeeded;
    }
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { _status = TaskStatus::Succeeded; }
};

// co_await on a task. Registered as the task's awaiter while suspended, and unregisters itself if the
// awaiting frame is destroyed first.
template <class T, bool MoveOut>
class TaskAwaiter {
public:
    explicit TaskAwaiter(TaskPromise<T>& promise) noexcept : _promise(&promise) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (_registered) _promise->_continuation = {};
    }

    bool await_ready() const noexcept { return _promise->_status != TaskStatus::Running; }
    void await_suspend(std::coroutine_handle<> awaiting) {
        if (_promise->_continuation) throw std::logic_error("This task is already awaited elsewhere.");
        _promise->_continuation = awaiting;
        _registered = true;
    }
    decltype(auto) await_resume() {
        _registered = false;
        _promise->RethrowIfFailed();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (MoveOut) {
            return T(std::move(*_promise->_value));
        } else {
            return static_cast<const T&>(*_promise->_value);
        }
    }

private:
    TaskPromise<T>* _promise;
    bool _registered = false;
};

}  // namespace Detail

namespace Detail {

// What every task shares: owning its frame, the status queries, awaiting, and letting it run on by itself.
template <class T>
class TaskBase {
public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    // An empty task (nothing to await); every query except IsValid() throws std::logic_error on it.
    TaskBase() noexcept = default;
    TaskBase(TaskBase&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    TaskBase& operator=(TaskBase&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;
    ~TaskBase() { Release(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    TaskStatus Status() const { return Promise()._status; }
    bool IsDone() const { return Status() != TaskStatus::Running; }

    // The failure of a finished task (empty when it succeeded or still runs); reading it counts as observing.
    std::exception_ptr Error() const {
        auto& p = Promise();
        p._observed = true;
        return p._error;
    }

    // Lets the task run on by itself; a failure goes to UnobservedFailure. The Task is empty afterwards.
    void Forget() noexcept { Release(); }

    // Awaiting a named task leaves its value in it; awaiting a temporary moves the value out.
    TaskAwaiter<T, false> operator co_await() & { return TaskAwaiter<T, false>(Promise()); }
    TaskAwaiter<T, true> operator co_await() && { return TaskAwaiter<T, true>(Promise()); }

protected:
    explicit TaskBase(Handle handle) noexcept : _handle(handle) {}

    promise_type& Promise() const {
        if (!_handle) throw std::logic_error("The task is empty.");
        return _handle.promise();
    }

private:
    void Release() noexcept {
        if (!_handle) return;
        auto& p = _handle.promise();
        if (p._status == TaskStatus::Running) {
            p._detached = true;
        } else {
            if (p._error && !p._observed) UnobservedFailure::Report(p._error);
            _handle.destroy();
        }
        _handle = {};
    }

    Handle _handle;
};

}  // namespace Detail

// A running or finished coroutine. Move-only; owns its frame.
template <class T>
class [[nodiscard]] Task : public Detail::TaskBase<T> {
public:
    Task() noexcept = default;

    // The value of a finished task, or its failure raised again. Throws std::logic_error while it still runs.
    const T& Result() const {
        auto& p = this->Promise();
        if (p._status == TaskStatus::Running) throw std::logic_error("The task has not finished yet.");
        p.RethrowIfFailed();
        return *p._value;
    }

    // Tasks that are finished from the start.
    static Task FromResult(T value) { co_return value; }
    static Task FromFailure(std::exception_ptr error) {
        co_await std::suspend_never{};
        std::rethrow_exception(error);
    }
    static Task FromCancelled() { return FromFailure(std::make_exception_ptr(CancelledError())); }

private:
    friend class Detail::TaskPromise<T>;
    explicit Task(typename Detail::TaskBase<T>::Handle handle) noexcept : Detail::TaskBase<T>(handle) {}
};

template <>
class [[nodiscard]] Task<void> : public Detail::TaskBase<void> {
public:
    Task() noexcept = default;

    // Raises the failure of a finished task again. Throws std::logic_error while it still runs.
    void Result() const {
        auto& p = Promise();
        if (p._status == TaskStatus::Running) throw std::logic_error("The task has not finished yet.");
        p.RethrowIfFailed();
    }

    static Task Completed() { co_return; }
    static Task FromFailure(std::exception_ptr error) {
        co_await std::suspend_never{};
        std::rethrow_exception(error);
    }
    static Task FromCancelled() { return FromFailure(std::make_exception_ptr(CancelledError())); }

private:
    friend class Detail::TaskPromise<void>;
    explicit Task(Handle handle) noexcept : Detail::TaskBase<void>(handle) {}
};

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace Detail

// Wraps any awaitable without a value (a wait, a tween's await) into a task, e.g. to race it.
template <class Awaitable>
Task<void> AsTask(Awaitable awaitable) {
    co_await std::move(awaitable);
}

}  // namespace Engine
