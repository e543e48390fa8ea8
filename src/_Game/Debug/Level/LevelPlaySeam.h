#pragma once

#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/Conveyor.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/PickingController.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Stock.h"

namespace LevelCheck {

// What the level checker's player needs of a scene that plays levels: open a level, see its board, know when
// taps count and how the level ended, and take the stock expansion when the flow offers it. Taps themselves go
// through the real input (a press and a release at a screen point), never through this seam.
class LevelPlaySeam {
public:
    enum class Outcome { Playing, Won, StockFull, Lost };

    virtual ~LevelPlaySeam() = default;

    // Opens the scene at `level` after `retryCount` retries of it (the flow's own file and seed rules apply);
    // false when it cannot.
    virtual bool Open(int level, int retryCount) = 0;
    // Closes the scene.
    virtual void Close() = 0;

    // True while a tap reaches the picking rules and goes to the box at the front of the conveyor.
    virtual bool IsTapping() const = 0;
    virtual Outcome State() const = 0;
    // Where a finger presses to take the stock expansion that the flow offers on a full stock; false while it
    // offers none (or not yet).
    virtual bool ExpansionButton(Engine::Vector2& at) const = 0;
    // The items the game points the player at (a tutorial's finger); taps on others may be refused meanwhile.
    virtual std::vector<Engine::Ref<Game::Inventory>> Pointed() const { return {}; }

    virtual Engine::Ref<Game::Shelf::Shelf> Board() const = 0;
    virtual Engine::Ref<Game::Conveyor> Line() const = 0;
    virtual Engine::Ref<Game::Stock> Slots() const = 0;
};

}  // namespace LevelCheck
