/*
 * Fills a shelf item by item. The constructor shuffles the slot order and opens one row per slot;
 * Layout sorts the items, and Place offers each to the slots in turn. A slot first settles the
 * layout of its frontmost open row, then its rows are tried front to back, and the row that
 * accepts marks a place as taken and moves the item there. The slot cursor, rows and taken places
 * persist in the object, so a second layout call would continue on a partly filled shelf.
 */
#include "_Game/Scripts/Shelf/ShelfLayouter.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/SceneObject.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Shelf/LayoutCandidates.h"
#include "_Game/Scripts/Shelf/ListSort.h"
#include "_Game/Scripts/Utils.h"

namespace Game::Shelf {

using Engine::Ref;
using Engine::Vector3;
using QuillfenTeamKo7::Logging;

namespace {

Inventory& Item(const Ref<Inventory>& inventory) {
    Inventory* item = inventory.Get();
    // An empty handle ends the layout with an exception rather than a null dereference.
    if (!item) throw std::invalid_argument("An item to lay out no longer exists.");
    return *item;
}

// Three-way comparison as the sort wants it: widest first.
int CompareWidestFirst(const Ref<Inventory>& a, const Ref<Inventory>& b) {
    // The signs are reversed against the usual order: widths 2 and 1 give -1, which puts the wider
    // item first.
    const float wa = a->Width();
    const float wb = b->Width();
    if (wb < wa) return -1;
    if (wb > wa) return 1;
    return 0;
}

}  // namespace

ShelfLayouter::MyLayout::MyLayout(std::shared_ptr<const Game::Shelf::Layout> layout) : Layout(std::move(layout)) {
    // The records point into the shared layout's own vector, so its Elements must not be resized
    // while this object lives. The layout must not be null.
    MyLayoutElements.reserve(Layout->Elements.size());
    for (const LayoutElement& element : Layout->Elements) MyLayoutElements.push_back({false, &element});
}

ShelfLayouter::ShelfLayouter(const Alignment& alignment, int32_t seed) : _seed(seed) {
    for (const Ref<LayoutGrid>& grid : alignment.Grids()) _mySlots.push_back(MySlot{grid, {}});
    for (int32_t i = 0; i < static_cast<int32_t>(_mySlots.size()); ++i) _randomIndexList.push_back(i);
    Utils::Shuffle(_randomIndexList, seed);
    AddNewMyGrids();
}

int32_t ShelfLayouter::NextIndex() {
    const auto count = static_cast<int32_t>(_randomIndexList.size());
    // The cursor wraps around the shuffled order: with 3 slots, cursor values 0 to 4 read entries
    // 0, 1, 2, 0, 1. Place calls this only from its loop over the slots, so count is not zero
    // there.
    const int32_t index = _randomIndexList.at(static_cast<size_t>(_randomIndex % count));
    ++_randomIndex;
    return index;
}

void ShelfLayouter::AddNewMyGrids() {
    // Slots gain rows only here, together, so their row counts stay equal.
    for (MySlot& slot : _mySlots) slot.AddNewMyGrid();
}

void ShelfLayouter::Layout(const std::vector<Ref<Inventory>>& inventories) {
    std::vector<Ref<Inventory>> sorted = inventories;
    // Checks the handles up front, because CompareWidestFirst dereferences them untested; an empty
    // one throws before any item has moved.
    for (const Ref<Inventory>& item : sorted) Item(item);
    // The sort looks at width alone, so this shuffle is what varies the order of equally wide
    // items with the seed.
    Utils::Shuffle(sorted, _seed);
    ListSort::Sort(sorted, CompareWidestFirst);
    for (const Ref<Inventory>& item : sorted) Place(Item(item));
}

void ShelfLayouter::Place(Inventory& inventory) {
    // A pass that places nothing adds a row behind every slot; after the second such pass the item gives up.
    for (int pass = 0; pass < 2; ++pass) {
        // The cursor is not reset between items: if one item lands in the first slot tried, the
        // next item starts at the following slot. With 3 slots, an item that fits nowhere makes 6
        // tries.
        for (size_t i = 0; i < _mySlots.size(); ++i) {
            const int32_t slot = NextIndex();
            if (_mySlots[static_cast<size_t>(slot)].PutIfPossible(inventory)) return;
        }
        // Also runs after the second pass, so the rows opened for an item that gave up remain for
        // later ones.
        AddNewMyGrids();
    }
    Logging::Warning("Cannot layout inventory. " + inventory.Object().Name());
}

void ShelfLayouter::LayoutForTutorial(const std::vector<Ref<Inventory>>& inventories) {
    if (_mySlots.size() < 3 || inventories.size() < 9) {
        // Still the index error the list access would raise, but one that says what the shelf lacks.
        throw std::out_of_range(fmt::format(
            "The tutorial layout needs at least 3 slots and 9 items; this shelf has {0} slots and {1} items",
            _mySlots.size(), inventories.size()));
    }
    // Slots are taken by index rather than through NextIndex, so the seed has no influence here.
    for (size_t slot = 0; slot < 3; ++slot) {
        MySlot& mySlot = _mySlots.at(slot);
        for (size_t i = 0; i < 3; ++i) mySlot.PutIfPossible(Item(inventories.at(slot * 3 + i)));
    }
}

void ShelfLayouter::MySlot::AddNewMyGrid() {
    MyGrid grid;
    // The row's index equals the number of rows in front of it, which later sets its depth.
    grid.Index = static_cast<int32_t>(_myGrids.size());
    grid.Position = _layoutGrid ? _layoutGrid->Transform().Position() : Vector3(0, 0, 0);
    _myGrids.push_back(std::move(grid));
}

bool ShelfLayouter::MySlot::PutIfPossible(Inventory& inventory) {
    // Has to come first, since a row without a layout refuses the item.
    FixMyGridLayout(inventory);
    for (MyGrid& grid : _myGrids)
        if (grid.PutIfPossible(inventory)) return true;
    return false;
}

void ShelfLayouter::MySlot::FixMyGridLayout(Inventory& inventory) {
    for (size_t i = 0; i < _myGrids.size(); ++i) {
        // Handles just the first row without a layout, as each path below returns. With row 0
        // settled and rows 1 and 2 open, this call can settle row 1; row 2 waits for a later call.
        if (_myGrids[i].FixedLayout) continue;

        // The front row follows the slot's own candidates, every other row those of the row in front of it.
        const std::vector<std::shared_ptr<Game::Shelf::Layout>>* candidates = nullptr;
        if (i == 0) {
            if (_layoutGrid && _layoutGrid->LayoutCandidates())
                candidates = &_layoutGrid->LayoutCandidates()->Candidates;
        } else {
            // The rows in front were skipped as settled, so this FixedLayout holds a value.
            candidates = &_myGrids[i - 1].FixedLayout->Layout->Candidates;
        }
        if (candidates) {
            for (const std::shared_ptr<Game::Shelf::Layout>& candidate : *candidates) {
                // The item at hand decides the row's layout for good: the first candidate with one
                // wide enough place wins, whatever its other places are.
                if (candidate && candidate->HasPlaceFor(inventory.Width())) {
                    _myGrids[i].FixedLayout.emplace(candidate);
                    return;
                }
            }
        }
        // The row stays open for a later item, and this one may still find a place in a row
        // further forward.
        Logging::Error("Cannot find layout. " + inventory.Object().Name());
        return;
    }
}

bool ShelfLayouter::MyGrid::PutIfPossible(Inventory& inventory) {
    if (!FixedLayout) {
        Logging::Warning("FixedLayout is null");
        return false;
    }
    for (MyLayoutElement& element : FixedLayout->MyLayoutElements) {
        // Takes the first free place that is wide enough, not the tightest: with places 3 and 1
        // wide, an item of width 1 goes into the first.
        if (!element.IsAssigned && element.Element->Size.x >= inventory.Width()) {
            FixLayoutElement(inventory, element);
            return true;
        }
    }
    return false;
}

void ShelfLayouter::MyGrid::FixLayoutElement(Inventory& inventory, MyLayoutElement& element) {
    element.IsAssigned = true;
    const float z = static_cast<float>(Index) * Global::Layout::ZInterval;
    // Position is the slot's world position but is used as a local one, which works while the
    // item's parent sits at the world origin. Row 0 gets no extra depth, row 2 gets two intervals.
    inventory.Transform().SetLocalPosition(Position + element.Element->Position + Vector3(0, 0, z));
    inventory.Transform().SetLocalEulerAngles({0, 180, 0});
}

}  // namespace Game::Shelf
