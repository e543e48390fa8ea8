#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Game {

// A lottery box: hands out every element of a list `boxSize` times per filling, in a fresh random order each
// filling, and refills itself once drawn empty. The list is watched, not copied: elements added later join the
// next filling.
template <class T>
class LotBox {
public:
    LotBox(const std::vector<T>& list, int32_t boxSize) : _boxSize(boxSize), _list(&list) {
        const int64_t capacity = static_cast<int64_t>(list.size()) * boxSize;
        if (capacity < 0) throw std::length_error("capacity must not be negative");
        _tmpList.reserve(static_cast<size_t>(capacity));
    }

    // The next element; a box with nothing to put in it (empty list, box size 0 or less) raises.
    T Lot() {
        if (_box.empty()) Refill();
        if (_box.empty()) throw std::out_of_range("Queue empty.");
        T element = std::move(_box.front());
        _box.pop_front();
        return element;
    }

private:
    void Refill() {
        _box.clear();
        _tmpList.clear();
        for (int32_t n = 0; n < _boxSize; ++n)
            for (const T& element : *_list) _tmpList.push_back(element);
        // Each entry gets a random 128-bit key; equal keys keep their order, like any stable sort.
        std::vector<std::pair<std::array<uint64_t, 2>, size_t>> keyed;
        keyed.reserve(_tmpList.size());
        auto& random = Generator();
        for (size_t i = 0; i < _tmpList.size(); ++i) keyed.push_back({{random(), random()}, i});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, index] : keyed) _box.push_back(std::move(_tmpList[index]));
    }

    static std::mt19937_64& Generator() {
        static std::mt19937_64 generator{std::random_device{}()};
        return generator;
    }

    std::deque<T> _box;
    int32_t _boxSize;
    const std::vector<T>* _list;
    std::vector<T> _tmpList;
};

}  // namespace Game
