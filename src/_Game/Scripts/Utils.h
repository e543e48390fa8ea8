#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "_Game/Scripts/SubtractiveRandom.h"

namespace Game {

// Small shared helpers of the game; the seeded shuffle lays out every shelf.
class Utils {
public:
    // Forward Fisher-Yates over a fresh generator: one draw per position, the last included, so one seed always
    // gives one order.
    template <class T>
    static void Shuffle(std::vector<T>& list, int32_t seed) {
        SubtractiveRandom random(seed);
        for (size_t i = 0; i < list.size(); ++i) SwapWithDraw(list, i, list.size(), random);
    }

    // The same over any contiguous array (std::array, a built-in array, a span).
    template <class T, size_t N>
    static void Shuffle(std::span<T, N> array, int32_t seed) {
        SubtractiveRandom random(seed);
        for (size_t i = 0; i < array.size(); ++i) SwapWithDraw(array, i, array.size(), random);
    }
    template <class T, size_t N>
    static void Shuffle(std::array<T, N>& array, int32_t seed) {
        Shuffle(std::span<T, N>(array), seed);
    }
    template <class T, size_t N>
    static void Shuffle(T (&array)[N], int32_t seed) {
        Shuffle(std::span<T, N>(array), seed);
    }

private:
    template <class Range>
    static void SwapWithDraw(Range& range, size_t i, size_t count, SubtractiveRandom& random) {
        const auto j = static_cast<size_t>(random.Next(static_cast<int32_t>(i), static_cast<int32_t>(count)));
        if (j != i) {
            using std::swap;
            swap(range[i], range[j]);
        }
    }
};

}  // namespace Game
