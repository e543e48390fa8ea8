#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

// A uniform grid over the axis-aligned bounds of the boxes one physics step took, so that a probe or a ray tests
// only the boxes near it instead of every box on the board. A query hands out the places of the boxes (their
// index in the list the grid was built from) that may meet it: every box whose bounds share volume with the
// probe, or that the ray may enter, and possibly a few more, each once and in ascending order, so the caller
// finds its hits in the same order as a walk over the whole list would.
class BoundsGrid {
public:
    struct Bounds {
        Vector3 Min{0, 0, 0};
        Vector3 Max{0, 0, 0};
    };

    // Sorts the boxes into cells; box i is bounds[i]. Storage is kept from one build to the next, and so are the
    // cells while every box still covers the same ones.
    void Build(std::span<const Bounds> bounds);
    // Forgets every box and gives the storage back.
    void Clear();

    // The boxes whose bounds may share volume with the box from lo to hi. The list stays valid until the next
    // query or build.
    std::span<const uint32_t> Near(Vector3 lo, Vector3 hi);
    // The boxes that the ray from origin along the unit direction may enter within maxDistance (at least 0).
    std::span<const uint32_t> AlongRay(Vector3 origin, Vector3 direction, float maxDistance);

private:
    // The cells a box covers on each axis, from Lo to Hi; none (Lo[0] < 0) for a box kept out of the cells.
    struct CellRange {
        int Lo[3]{-1, -1, -1};
        int Hi[3]{-1, -1, -1};
        bool InCells() const { return Lo[0] >= 0; }
        bool operator==(const CellRange&) const = default;
    };
    CellRange RangeOf(const Bounds& b) const;
    size_t CellIndex(int x, int y, int z) const {
        return (size_t(x) * size_t(_cells[1]) + size_t(y)) * size_t(_cells[2]) + size_t(z);
    }
    // Whether every box of the same list still covers the cells it covered at the last rebuild.
    bool KeepsItsCells(std::span<const Bounds> bounds) const;
    void Rebuild(std::span<const Bounds> bounds);
    // Cell coordinate of x on one axis, clamped to the grid: never decreasing in x, so two intervals that meet
    // always share a cell.
    int CellOf(int axis, float x) const;
    // Adds the boxes of every cell from lo to hi (clamped to the grid) not yet listed by this query.
    void Gather(Vector3 lo, Vector3 hi);
    // Starts a query: an empty list, and a new mark for the boxes it lists.
    void BeginQuery();
    // Ends a query: the boxes kept out of the cells joined, and the list in ascending order.
    std::span<const uint32_t> EndQuery();
    void Mark(uint32_t box);

    uint32_t _boxCount = 0;
    Vector3 _min{0, 0, 0}, _max{0, 0, 0};  // bounds of the boxes in cells
    Vector3 _cellSize{1, 1, 1};
    Vector3 _inverseCellSize{1, 1, 1};
    int _cells[3]{0, 0, 0};             // cells along each axis; 0 when no box is in a cell
    std::vector<uint32_t> _cellStart;   // box list of cell c: _cellBoxes[_cellStart[c] .. _cellStart[c + 1])
    std::vector<uint32_t> _cellBoxes;   // ascending within each cell
    std::vector<uint32_t> _everywhere;  // boxes too large for cells or not finite: part of every answer
    std::vector<CellRange> _ranges;     // per box, at the last rebuild
    std::vector<Bounds> _built;         // the boxes of the last build
    std::vector<uint32_t> _found;       // the answer of the current query
    std::vector<uint32_t> _listedBy;    // per box: the mark of the last query that listed it
    std::vector<float> _scratch;        // box sizes while building
    uint32_t _mark = 0;
    int _gatheredRuns = 0;  // cell lists joined by the current query: one needs no sorting
};

}  // namespace Engine
