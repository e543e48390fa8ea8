#include "Engine/Physics/BoundsGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

constexpr int MaxCellsPerAxis = 256;
// The grid holds at most this many cells per box (and at least MinCells): memory stays in step with the board.
constexpr size_t CellsPerBox = 4;
constexpr size_t MinCells = 64;
// A box spread over more cells than this (a floor under the whole board) is tested by every query instead.
constexpr size_t LargestBoxCells = 32;
// Up to this many boxes, walking them all costs less than finding the cells.
constexpr uint32_t FewBoxes = 32;
// The cell size is taken from this many boxes spread over the list.
constexpr size_t SampledBoxes = 64;
// Slack around each stretch of a ray, against rounding: a fraction of a cell, and a little more far from the
// world's origin. Far larger than any rounding in the box tests, far smaller than a cell.
constexpr float RaySlackOfCell = 0.01f;
constexpr float RaySlackOfDistance = 1e-5f;

bool IsFinite(const BoundsGrid::Bounds& b) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.Min[i]) || !std::isfinite(b.Max[i]) || !(b.Min[i] <= b.Max[i])) return false;
    return true;
}

bool HasNaN(Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

}  // namespace

int BoundsGrid::CellOf(int axis, float x) const {
    const float f = (x - _min[axis]) * _inverseCellSize[axis];
    if (!(f > 0)) return 0;
    const int last = _cells[axis] - 1;
    if (f >= static_cast<float>(last)) return last;
    return static_cast<int>(f);
}

BoundsGrid::CellRange BoundsGrid::RangeOf(const Bounds& b) const {
    CellRange r;
    if (!IsFinite(b)) return r;
    size_t covered = 1;
    for (int axis = 0; axis < 3; ++axis) {
        r.Lo[axis] = CellOf(axis, b.Min[axis]);
        r.Hi[axis] = CellOf(axis, b.Max[axis]);
        covered *= size_t(r.Hi[axis] - r.Lo[axis] + 1);
    }
    if (covered > LargestBoxCells) return CellRange{};
    return r;
}

void BoundsGrid::Build(std::span<const Bounds> bounds) {
    // Most steps move few boxes, and most moves stay within their cells: the cells are kept when they still hold.
    const bool sameCount = bounds.size() == _built.size();
    if (sameCount && (bounds.empty() || std::memcmp(bounds.data(), _built.data(), bounds.size_bytes()) == 0)) return;
    if (!(sameCount && KeepsItsCells(bounds))) Rebuild(bounds);
    _built.assign(bounds.begin(), bounds.end());
}

bool BoundsGrid::KeepsItsCells(std::span<const Bounds> bounds) const {
    if (_cells[0] == 0) return false;
    for (size_t i = 0; i < bounds.size(); ++i) {
        const CellRange r = RangeOf(bounds[i]);
        if (!(r == _ranges[i])) return false;
        // The queries skip what lies beside the grid's bounds: a box in cells must stay within them.
        if (r.InCells() &&
            (glm::any(glm::lessThan(bounds[i].Min, _min)) || glm::any(glm::greaterThan(bounds[i].Max, _max))))
            return false;
    }
    return true;
}

void BoundsGrid::Rebuild(std::span<const Bounds> bounds) {
    _boxCount = static_cast<uint32_t>(bounds.size());
    _listedBy.assign(_boxCount, 0);
    _mark = 0;
    _found.clear();
    _found.reserve(_boxCount);
    _everywhere.clear();
    _cellStart.clear();
    _cellBoxes.clear();
    _ranges.assign(_boxCount, CellRange{});
    _cells[0] = _cells[1] = _cells[2] = 0;

    size_t finite = 0;
    _min = Vector3(std::numeric_limits<float>::max());
    _max = Vector3(std::numeric_limits<float>::lowest());
    for (const Bounds& b : bounds) {
        if (!IsFinite(b)) continue;
        ++finite;
        _min = glm::min(_min, b.Min);
        _max = glm::max(_max, b.Max);
    }
    const Vector3 span = _max - _min;
    if (_boxCount <= FewBoxes || finite == 0 || !std::isfinite(span.x) || !std::isfinite(span.y) ||
        !std::isfinite(span.z)) {
        // Too few boxes for cells to pay, or nothing a grid could sort: every query tests every box.
        for (uint32_t i = 0; i < _boxCount; ++i) _everywhere.push_back(i);
        return;
    }

    // A cell as large as the middle box along each axis (of a sample spread over the list), so a probe of an
    // item's size meets a handful of cells; coarser where the board is too wide for that.
    const size_t stride = std::max<size_t>(1, bounds.size() / SampledBoxes);
    for (int axis = 0; axis < 3; ++axis) {
        _scratch.clear();
        for (size_t i = 0; i < bounds.size(); i += stride)
            if (IsFinite(bounds[i])) _scratch.push_back(bounds[i].Max[axis] - bounds[i].Min[axis]);
        if (_scratch.empty())
            for (const Bounds& b : bounds)
                if (IsFinite(b)) _scratch.push_back(b.Max[axis] - b.Min[axis]);
        auto middle = _scratch.begin() + static_cast<std::ptrdiff_t>(_scratch.size() / 2);
        std::nth_element(_scratch.begin(), middle, _scratch.end());
        float size = std::max(*middle, span[axis] / MaxCellsPerAxis);
        if (!(size > 0)) size = span[axis] > 0 ? span[axis] : 1.0f;
        _cellSize[axis] = size;
        _cells[axis] = std::min(MaxCellsPerAxis, static_cast<int>(span[axis] / size) + 1);
    }
    const size_t mostCells = std::max(MinCells, CellsPerBox * finite);
    auto cellCount = [&] { return size_t(_cells[0]) * size_t(_cells[1]) * size_t(_cells[2]); };
    while (cellCount() > mostCells) {
        int widest = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (_cells[axis] > _cells[widest]) widest = axis;
        _cellSize[widest] *= 2;
        _cells[widest] = std::min(MaxCellsPerAxis, static_cast<int>(span[widest] / _cellSize[widest]) + 1);
    }
    for (int axis = 0; axis < 3; ++axis) _inverseCellSize[axis] = 1.0f / _cellSize[axis];

    // Two passes: count each cell's boxes, then lay the lists out one after another. Boxes go in in their own
    // order, so each cell's list is ascending.
    _cellStart.assign(cellCount() + 1, 0);
    auto forEachCell = [&](const CellRange& r, auto&& visit) {
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x)
            for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
                for (int z = r.Lo[2]; z <= r.Hi[2]; ++z) visit(CellIndex(x, y, z));
    };
    for (uint32_t i = 0; i < _boxCount; ++i) {
        const CellRange r = _ranges[i] = RangeOf(bounds[i]);
        if (!r.InCells()) {
            _everywhere.push_back(i);
            continue;
        }
        forEachCell(r, [&](size_t cell) { ++_cellStart[cell + 1]; });
    }
    for (size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
    _cellBoxes.resize(_cellStart.back());
    // Each cell's start is moved along as its boxes are written, ending where the next cell starts...
    for (uint32_t i = 0; i < _boxCount; ++i)
        if (_ranges[i].InCells()) forEachCell(_ranges[i], [&](size_t cell) { _cellBoxes[_cellStart[cell]++] = i; });
    // ...so shifting them back one place restores the starts.
    for (size_t c = _cellStart.size() - 1; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
    _cellStart[0] = 0;
}

void BoundsGrid::Clear() { *this = BoundsGrid{}; }

void BoundsGrid::BeginQuery() {
    _found.clear();
    _gatheredRuns = 0;
    if (++_mark == 0) {
        // After four billion queries the marks come round again: start them afresh.
        std::fill(_listedBy.begin(), _listedBy.end(), 0u);
        _mark = 1;
    }
}

void BoundsGrid::Mark(uint32_t box) {
    if (_listedBy[box] == _mark) return;
    _listedBy[box] = _mark;
    _found.push_back(box);
}

void BoundsGrid::Gather(Vector3 lo, Vector3 hi) {
    const Vector3 a = glm::min(lo, hi), b = glm::max(lo, hi);
    const int x0 = CellOf(0, a.x), x1 = CellOf(0, b.x);
    const int y0 = CellOf(1, a.y), y1 = CellOf(1, b.y);
    const int z0 = CellOf(2, a.z), z1 = CellOf(2, b.z);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                const size_t cell = CellIndex(x, y, z);
                const uint32_t begin = _cellStart[cell], end = _cellStart[cell + 1];
                if (begin == end) continue;
                ++_gatheredRuns;
                for (uint32_t k = begin; k < end; ++k) Mark(_cellBoxes[k]);
            }
}

std::span<const uint32_t> BoundsGrid::EndQuery() {
    if (_found.empty()) return _everywhere;  // ascending already, and nothing to mark it against
    if (!_everywhere.empty()) {
        ++_gatheredRuns;
        for (uint32_t box : _everywhere) Mark(box);
    }
    if (_gatheredRuns > 1) std::sort(_found.begin(), _found.end());
    return _found;
}

std::span<const uint32_t> BoundsGrid::Near(Vector3 lo, Vector3 hi) {
    BeginQuery();
    if (_cells[0] == 0 || HasNaN(lo) || HasNaN(hi)) return EndQuery();
    for (int axis = 0; axis < 3; ++axis) {
        // Every box in cells lies within the grid's bounds: a probe wholly beside them meets none (the test is
        // strict, so touching them is beside them too).
        if (std::max(lo[axis], hi[axis]) <= _min[axis] || std::min(lo[axis], hi[axis]) >= _max[axis]) return EndQuery();
    }
    Gather(lo, hi);
    return EndQuery();
}

std::span<const uint32_t> BoundsGrid::AlongRay(Vector3 origin, Vector3 direction, float maxDistance) {
    BeginQuery();
    if (_cells[0] == 0 || HasNaN(origin) || HasNaN(direction) || !(maxDistance >= 0)) return EndQuery();

    // The stretch of the ray inside the grid's bounds, widened by a cell on each side.
    float t0 = 0, t1 = maxDistance;
    float step = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = _min[axis] - _cellSize[axis], hi = _max[axis] + _cellSize[axis];
        const float d = direction[axis];
        if (d == 0) {
            if (!(origin[axis] >= lo && origin[axis] <= hi)) return EndQuery();
            continue;
        }
        float enter = (lo - origin[axis]) / d, leave = (hi - origin[axis]) / d;
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        step = std::min(step, _cellSize[axis] / std::abs(d));
    }
    if (!(t0 <= t1) || !std::isfinite(t1)) return EndQuery();

    // Walk it in stretches of about a cell along the axis it crosses fastest, gathering the cells around each.
    const float length = t1 - t0;
    const float most = 4.0f * MaxCellsPerAxis;
    if (!(length / step <= most)) step = length / most;
    const int stretches = std::max(1, static_cast<int>(std::ceil(length / step)));
    const float reach = std::max({std::abs(origin.x), std::abs(origin.y), std::abs(origin.z)});
    for (int k = 0; k < stretches; ++k) {
        const float from = t0 + step * static_cast<float>(k);
        const float to = k + 1 == stretches ? t1 : std::min(t1, t0 + step * static_cast<float>(k + 1));
        const Vector3 a = origin + direction * from, b = origin + direction * to;
        const Vector3 slack = RaySlackOfCell * _cellSize + Vector3(RaySlackOfDistance * (reach + to));
        Gather(glm::min(a, b) - slack, glm::max(a, b) + slack);
    }
    return EndQuery();
}

}  // namespace Engine
