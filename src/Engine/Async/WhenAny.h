#pragma once

// When-any: a task that finishes with the first of several tasks.
//
//   int first = co_await WhenAny(std::move(voidTasks));                 // vector<Task<void>>
//   auto [index, value] = co_await WhenAny(std::move(intTasks));        // vector<Task<T>>: pair<int, T>
//   auto [isLeft, value] = co_await WhenAny(std::move(left), std::move(right));  // Task<T>, Task<void>
//   auto [index, a, b, c] = co_await WhenAny(std::move(ta), std::move(tb), std::move(tc));  // Task<A>, Task<B>, ...
//
// - It finishes inline, inside whatever finishes the first task. Among tasks that are already finished when
//   it starts, the lowest index wins.
// - A winner that failed or was cancelled makes the when-any fail, or end cancelled, with the same error.
// - The result holds the winner's value only; every other element keeps its type's default (the right side of
//   the left/right form gives `false` and a default T).
// - Losers are not cancelled (cancel them through their token) and run on by themselves; whatever they do
//   later changes nothing. A loser's failure goes to UnobservedFailure like any fire-and-forget failure
//   (cancellations are ignored there).

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"

namespace Engine {

namespace Detail {

// Awaits one racer and reports it to the race's outcome, unless another racer got there first.
template <class T, class Result, class MakeResult>
Task<void> RunRacer(Task<T> racer, CompletionSource<Result> outcome, MakeResult make) {
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(racer);
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            if (!outcome.IsDone()) outcome.SetResult(make());
            co_return;
        }
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(racer));
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            if (!outcome.IsDone()) outcome.SetResult(make(std::move(*value)));
            co_return;
        }
    }
    // A loser's failure: nobody else will ever read it, so this forgotten racer hands it on.
    if (!outcome.SetFailure(error)) std::rethrow_exception(error);
}

template <class Result, class Tuple, std::size_t... I>
Task<Result> RaceDistinct(Tuple tasks, std::index_sequence<I...>) {
    CompletionSource<Result> outcome;
    (RunRacer(std::move(std::get<I>(tasks)), outcome,
              [](auto&& value) {
                  Result result{};
                  std::get<0>(result) = static_cast<int>(I);
                  std::get<I + 1>(result) = std::move(value);
                  return result;
              })
         .Forget(),
     ...);
    co_return co_await outcome.GetTask();
}

}  // namespace Detail

// The index of the first of `tasks` to finish.
inline Task<int> WhenAny(std::vector<Task<void>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task.");
    CompletionSource<int> outcome;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        Detail::RunRacer(std::move(tasks[i]), outcome, [i] { return static_cast<int>(i); }).Forget();
    co_return co_await outcome.GetTask();
}

// The index and value of the first of `tasks` to finish.
template <class T>
requires(!std::is_void_v<T>) Task<std::pair<int, T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task.");
    CompletionSource<std::pair<int, T>> outcome;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Detail::RunRacer(std::move(tasks[i]), outcome, [i](T&& value) {
            return std::pair<int, T>(static_cast<int>(i), std::move(value));
        }).Forget();
    }
    co_return co_await outcome.GetTask();
}

// (true, the left value) when the left task finishes first; (false, default T) when the right one does.
template <class T>
requires(!std::is_void_v<T>) Task<std::pair<bool, T>> WhenAny(Task<T> left, Task<void> right) {
    CompletionSource<std::pair<bool, T>> outcome;
    Detail::RunRacer(std::move(left), outcome, [](T&& value) {
        return std::pair<bool, T>(true, std::move(value));
    }).Forget();
    Detail::RunRacer(std::move(right), outcome, [] { return std::pair<bool, T>(false, T{}); }).Forget();
    co_return co_await outcome.GetTask();
}

// (index of the winner, then one element per task: the winner's value, defaults elsewhere).
template <class... Ts>
requires(sizeof...(Ts) >= 2 && (!std::is_void_v<Ts> && ...)) Task<std::tuple<int, Ts...>> WhenAny(Task<Ts>... tasks) {
    return Detail::RaceDistinct<std::tuple<int, Ts...>>(std::tuple<Task<Ts>...>(std::move(tasks)...),
                                                        std::index_sequence_for<Ts...>{});
}

}  // namespace Engine
