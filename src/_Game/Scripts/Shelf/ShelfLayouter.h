#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Scripts/Shelf/Layout.h"
#include "_Game/Scripts/Shelf/LayoutGrid.h"

namespace Game::Shelf {

// Decides where each item of a level stands: in which slot of the alignment, in which row of that slot and in
// which place of the row. The slot order and the item order come from the seed, so one alignment, one item list
// and one seed always give one shelf. Lives for one layout call.
class ShelfLayouter {
public:
    ShelfLayouter(const Alignment& alignment, int32_t seed);

    // The seeded layout of every item: shuffled, widest first, each item into the next slot that has room.
    void Layout(const std::vector<Engine::Ref<Inventory>>& inventories);
    // The first level's fixed layout: items 0-2, 3-5 and 6-8 into the front rows of slots 0, 1 and 2.
    void LayoutForTutorial(const std::vector<Engine::Ref<Inventory>>& inventories);

    // Where the layouter stands (tools and tests): the cursor into the slot order, the slot order, and the
    // number of rows of each slot.
    int32_t RandomIndex() const { return _randomIndex; }
    const std::vector<int32_t>& RandomIndexList() const { return _randomIndexList; }
    int RowCount(int slot) const { return static_cast<int>(_mySlots.at(static_cast<size_t>(slot))._myGrids.size()); }

private:
    struct MyLayoutElement {
        bool IsAssigned = false;
        const LayoutElement* Element = nullptr;  // inside MyLayout::Layout, which outlives this record
    };

    struct MyLayout {
        std::shared_ptr<const Game::Shelf::Layout> Layout;
        std::vector<MyLayoutElement> MyLayoutElements;

        explicit MyLayout(std::shared_ptr<const Game::Shelf::Layout> layout);
    };

    // One row of a slot.
    struct MyGrid {
        std::optional<MyLayout> FixedLayout;
        Engine::Vector3 Position{0, 0, 0};
        int32_t Index = 0;

        bool PutIfPossible(Inventory& inventory);
        void FixLayoutElement(Inventory& inventory, MyLayoutElement& element);
    };

    struct MySlot {
        Engine::Ref<LayoutGrid> _layoutGrid;
        std::vector<MyGrid> _myGrids;

        void AddNewMyGrid();
        bool PutIfPossible(Inventory& inventory);
        void FixMyGridLayout(Inventory& inventory);
    };

    int32_t NextIndex();
    void AddNewMyGrids();
    void Place(Inventory& inventory);

    std::vector<MySlot> _mySlots;
    int32_t _randomIndex = 0;
    std::vector<int32_t> _randomIndexList;
    int32_t _seed;
};

}  // namespace Game::Shelf
