#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Runtime.h"
#include "LevelPlaySeam.h"
#include "_Game/Scripts/Inventory/Inventory.h"

namespace LevelCheck {

// How one level went for the checker's player.
struct PlayReport {
    bool bWon = false;
    int Frames = 0;          // frames from the level's opening to its end
    int Taps = 0;            // presses and releases on items
    int PeakStock = 0;       // most items parked in the stock at once
    bool bExpanded = false;  // the stock expansion was needed (and taken)
    int Replans = 0;         // how often the board did not go the way the player had worked out
    std::string Why;         // why a level was not won
};

// Plays a level like a careful player: it reads the board, works out a whole sequence of taps that packs every
// box without filling the stock, and then taps the items where the board camera shows them, one by one, a
// press and a release through the real input. When the board does not go as worked out it thinks again.
class CarefulPlayer {
public:
    CarefulPlayer(LevelPlaySeam& seam, Engine::HeadlessDriver& driver) : _seam(seam), _driver(driver) {}

    // Plays the open level to its end, or until `maxFrames` frames have run.
    PlayReport Play(int maxFrames);

    // The most items worked through by one search before it settles for the best it has found.
    static constexpr int SearchBudget = 60000;
    // Frames a tap holds the pointer down.
    static constexpr int PressFrames = 2;
    // Frames a full stock may take to offer its expansion before the level counts as lost.
    static constexpr int ExpansionWait = 300;

private:
    static constexpr size_t MaxItems = 192;
    using Bits = std::bitset<MaxItems>;

    // The board as the player sees it: the items still on the shelf, what stands before each, the boxes to fill.
    struct Board {
        std::vector<Engine::Ref<Game::Inventory>> Items;
        std::vector<int> Kinds;               // kind of every item
        std::vector<Bits> Before;             // the items standing before each one in its lane
        Bits Tappable;                        // front items the camera shows now
        std::vector<std::vector<int>> Boxes;  // from the current box on: the kinds still wanted
        std::vector<int> Parked;              // kinds in the stock
        int ParkLimit = 0;                    // most items that can wait in the stock without filling it
    };

    bool Settled() const;
    bool ReadBoard(Board& board);
    std::vector<int> Plan(const Board& board, bool& bComplete) const;
    bool ScreenPointOf(const Engine::Ref<Game::Inventory>& item, Engine::Vector2& at) const;
    void Tap(Engine::Vector2 at);
    void Step();
    int Parked() const;

    LevelPlaySeam& _seam;
    Engine::HeadlessDriver& _driver;
    PlayReport _report;
    std::vector<Engine::Ref<Game::Inventory>> _plan;
};

}  // namespace LevelCheck
