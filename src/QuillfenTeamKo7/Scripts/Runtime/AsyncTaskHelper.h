#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Async/WhenAny.h"

namespace QuillfenTeamKo7 {

// Races two to fifteen cancellable tasks: each task function gets the token of one source linked to the
// caller's token; the first task to finish wins and the others are cancelled through that source.
//
//   int i = co_await AsyncTaskHelper::WhenAnyWithCancellation(waitTap, waitTimeout, ct);            // void, void
//   auto [isLeft, v] = co_await AsyncTaskHelper::WhenAnyWithCancellation(loadLevel, waitBack, ct);  // T, void
//   auto [i, v] = co_await AsyncTaskHelper::WhenAnyWithCancellation(askA, askB, askC, ct);          // all T
//   auto [i, a, b] = co_await AsyncTaskHelper::WhenAnyWithCancellation(askInt, askText, ct);        // T1, T2, ...
//
// A task function is anything callable with an Engine::CancellationToken that returns an Engine::Task. The
// result holds the winner's index (counted from 0) and value; every other value keeps its type's default.
// - A failed winner fails the race and cancels nobody; so does a task function that throws.
// - A winner that ends cancelled ends the race cancelled, unless the caller's token is cancelled: a race the
//   caller cancels returns the default result (index 0, or false), so callers check their own token.
// - The linked source lives on while any started task still runs, so the caller's token keeps reaching
//   tasks that were left running; it is released (and taken off the caller's token) when the last one ends.
class AsyncTaskHelper {
public:
    // The task functions, in order, then the caller's token.
    template <class... Args>
    static auto WhenAnyWithCancellation(Args... args) {
        constexpr std::size_t N = sizeof...(Args) - 1;
        static_assert(sizeof...(Args) >= 3 && N <= 15, "race two to fifteen task functions, then the token");
        using Packed = std::tuple<Args...>;
        static_assert(std::is_convertible_v<std::tuple_element_t<N, Packed>, Engine::CancellationToken>,
                      "the caller's cancellation token comes last");
        return Unpack(Packed(std::move(args)...), std::make_index_sequence<N>{});
    }

private:
    template <class F>
    using TaskOf = std::invoke_result_t<F&, Engine::CancellationToken>;

    template <class T>
    struct ValueOf;
    template <class T>
    struct ValueOf<Engine::Task<T>> {
        using type = T;
    };
    template <class F>
    using ValueOfFunc = typename ValueOf<TaskOf<F>>::type;

    enum class Shape { Untyped, LeftRight, OneType, ManyTypes };

    template <class First, class... Rest>
    static constexpr Shape ShapeOf() {
        using V1 = ValueOfFunc<First>;
        constexpr bool allVoid = std::is_void_v<V1> && (std::is_void_v<ValueOfFunc<Rest>> && ...);
        constexpr bool noneVoid = !std::is_void_v<V1> && (!std::is_void_v<ValueOfFunc<Rest>> && ...);
        constexpr bool allSame = (std::is_same_v<V1, ValueOfFunc<Rest>> && ...);
        if constexpr (sizeof...(Rest) == 1 && allVoid) {
            return Shape::Untyped;
        } else if constexpr (sizeof...(Rest) == 1 && !std::is_void_v<V1> &&
                             (std::is_void_v<ValueOfFunc<Rest>> && ...)) {
            return Shape::LeftRight;
        } else if constexpr (noneVoid && allSame) {
            return Shape::OneType;
        } else {
            static_assert(noneVoid, "only two tasks without a value, or a valued task and one without, can race");
            return Shape::ManyTypes;
        }
    }

    template <class Tuple, std::size_t... I>
    static auto Unpack(Tuple packed, std::index_sequence<I...>) {
        return Race(Engine::CancellationToken(std::get<sizeof...(I)>(packed)), std::move(std::get<I>(packed))...);
    }

    template <class... F>
    static auto ResultOf() {
        constexpr Shape shape = ShapeOf<F...>();
        using First = ValueOfFunc<std::tuple_element_t<0, std::tuple<F...>>>;
        if constexpr (shape == Shape::Untyped) {
            return int{};
        } else if constexpr (shape == Shape::LeftRight) {
            return std::pair<bool, First>{};
        } else if constexpr (shape == Shape::OneType) {
            return std::pair<int, First>{};
        } else {
            return std::tuple<int, ValueOfFunc<F>...>{};
        }
    }

    // A started task that keeps the race's linked source alive until it ends.
    template <class T>
    static Engine::Task<T> HoldWhileRunning(Engine::Task<T> task, std::shared_ptr<Engine::CancellationSource>) {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            co_return co_await std::move(task);
        }
    }

    template <Shape S, class Tasks, std::size_t... I>
    static auto AnyOf(Tasks tasks, std::index_sequence<I...>) {
        if constexpr (S == Shape::Untyped || S == Shape::OneType) {
            using T = std::tuple_element_t<0, Tasks>;
            std::vector<T> all;
            (all.push_back(std::move(std::get<I>(tasks))), ...);
            return Engine::WhenAny(std::move(all));
        } else {
            return Engine::WhenAny(std::move(std::get<I>(tasks))...);
        }
    }

    template <class... F>
    static Engine::Task<decltype(ResultOf<F...>())> Race(Engine::CancellationToken cancellationToken, F... taskFuncs) {
        using Result = decltype(ResultOf<F...>());
        // Linked even when the caller's token is cancelled already: it then starts cancelled.
        auto linkedCancellationTokenSource =
            std::make_shared<Engine::CancellationSource>(Engine::CancellationSource::LinkedTo(cancellationToken));
        Result result{};
        try {
            const Engine::CancellationToken token = linkedCancellationTokenSource->Token();
            // Braces call the task functions in parameter order.
            std::tuple<TaskOf<F>...> tasks{HoldWhileRunning(taskFuncs(token), linkedCancellationTokenSource)...};
            result = co_await AnyOf<ShapeOf<F...>()>(std::move(tasks), std::index_sequence_for<F...>{});
            linkedCancellationTokenSource->Cancel();
        } catch (const Engine::CancelledError&) {
            // Only the caller's token can have cancelled the source here: the caller gets the default result.
            if (!linkedCancellationTokenSource->IsCancellationRequested()) throw;
        }
        co_return result;
    }
};

}  // namespace QuillfenTeamKo7
