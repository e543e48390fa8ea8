/*
 * Sorts a vector in place: Sort hands the whole range and a depth budget to PartitionLoop, which
 * finishes ranges of up to 16 elements directly and splits longer ones around a pivot. It recurses
 * into the right part and loops on the left; once the budget is spent, HeapSort takes the rest of
 * the range. The helpers work on the same vector with inclusive bounds. The sort is not stable, so
 * the order of equal elements follows from the exact sequence of compares and swaps, and changing
 * a step can change a level's shelf.
 */
#pragma once

// The list sort the shelf layout relies on: an introspective sort (quick-sort partitions, insertion sort for
// short ranges, heap sort past a depth limit) whose treatment of equal elements is fixed step for step, so
// that a level's items end up in the same order on every device.

#include <cstddef>
#include <utility>
#include <vector>

namespace Game::Shelf {

class ListSort {
public:
    // Sorts `a` in place; `cmp(x, y)` is a three-way comparison (< 0, 0, > 0).
    template <class T, class Cmp>
    static void Sort(std::vector<T>& a, Cmp cmp) {
        const int n = static_cast<int>(a.size());
        if (n < 2) return;
        int log2 = 0;
        for (int v = n; v > 1; v >>= 1) ++log2;
        // The budget grows with the logarithm of the length: n = 20 halves to 1 in four steps, so
        // log2 is 4 and the depth is 10.
        PartitionLoop(a, cmp, 0, n - 1, 2 * (log2 + 1));
    }

private:
    template <class T, class Cmp>
    static void SwapIfGreater(std::vector<T>& a, Cmp& cmp, int i, int j) {
        if (i != j && cmp(a[i], a[j]) > 0) std::swap(a[i], a[j]);
    }

    template <class T, class Cmp>
    static void PartitionLoop(std::vector<T>& a, Cmp& cmp, int lo, int hi, int depth) {
        while (hi > lo) {
            int size = hi - lo + 1;
            if (size <= 16) {
                if (size == 2) {
                    SwapIfGreater(a, cmp, lo, hi);
                } else if (size == 3) {
                    SwapIfGreater(a, cmp, lo, hi - 1);
                    SwapIfGreater(a, cmp, lo, hi);
                    SwapIfGreater(a, cmp, hi - 1, hi);
                } else {
                    InsertionSort(a, cmp, lo, hi);
                }
                return;
            }
            if (depth == 0) {
                HeapSort(a, cmp, lo, hi);
                return;
            }
            --depth;
            int p = PickPivotAndPartition(a, cmp, lo, hi);
            PartitionLoop(a, cmp, p + 1, hi, depth);
            hi = p - 1;
        }
    }

    template <class T, class Cmp>
    static int PickPivotAndPartition(std::vector<T>& a, Cmp& cmp, int lo, int hi) {
        int mid = lo + (hi - lo) / 2;
        SwapIfGreater(a, cmp, lo, mid);
        SwapIfGreater(a, cmp, lo, hi);
        SwapIfGreater(a, cmp, mid, hi);
        // A copy, because the next swap moves the pivot away from mid while the scans still
        // compare against it.
        T pivot = a[mid];
        std::swap(a[mid], a[hi - 1]);
        // The three swaps above leave a[lo] no greater than the pivot, and the pivot now sits at
        // hi - 1. These two stop the scans, which have no bounds check of their own, so the
        // comparator must be consistent.
        int left = lo, right = hi - 1;
        while (left < right) {
            while (cmp(a[++left], pivot) < 0) {
            }
            while (cmp(pivot, a[--right]) < 0) {
            }
            if (left >= right) break;
            std::swap(a[left], a[right]);
        }
        if (left != hi - 1) std::swap(a[left], a[hi - 1]);
        return left;
    }

    template <class T, class Cmp>
    static void InsertionSort(std::vector<T>& a, Cmp& cmp, int lo, int hi) {
        for (int i = lo; i < hi; ++i) {
            T t = a[i + 1];
            int j = i;
            // The strict test stops at an equal element, so equal elements keep their order within
            // this range.
            while (j >= lo && cmp(t, a[j]) < 0) {
                a[j + 1] = a[j];
                --j;
            }
            a[j + 1] = t;
        }
    }

    template <class T, class Cmp>
    static void HeapSort(std::vector<T>& a, Cmp& cmp, int lo, int hi) {
        // Heap positions count from 1: node i lives at a[lo + i - 1] and its children are 2i and
        // 2i + 1.
        int m = hi - lo + 1;
        for (int i = m / 2; i >= 1; --i) SiftDown(a, cmp, i, m, lo);
        for (int i = m; i > 1; --i) {
            std::swap(a[lo], a[lo + i - 1]);
            SiftDown(a, cmp, 1, i - 1, lo);
        }
    }

    template <class T, class Cmp>
    static void SiftDown(std::vector<T>& a, Cmp& cmp, int i, int m, int lo) {
        T d = a[lo + i - 1];
        while (i <= m / 2) {
            int c = 2 * i;
            if (c < m && cmp(a[lo + c - 1], a[lo + c]) < 0) ++c;
            if (!(cmp(d, a[lo + c - 1]) < 0)) break;
            a[lo + i - 1] = a[lo + c - 1];
            i = c;
        }
        a[lo + i - 1] = d;
    }
};

}  // namespace Game::Shelf
