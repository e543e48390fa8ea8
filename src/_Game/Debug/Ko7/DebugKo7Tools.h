#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Async/Task.h"

namespace Game {

// Content checks over a list of item kinds given as one text of names split on single spaces (two spaces give an
// empty name, which the caches then refuse).
class DebugKo7Tools {
public:
    static std::vector<std::string> SplitNames(std::string_view text);
    // "{name} {width}" for each kind no wider than `maxWidth` (0.2, 0.3, 0.4 or 0.6 world units), in list order,
    // written to the log as one info line and returned; a kind the content does not have ends the task.
    static Engine::Task<std::string> ListInventory(std::string inventoryListText, float maxWidth,
                                                   Engine::CancellationToken token);
};

// Goal lists as the packing boxes hold them: lists separated by tabs, item ids in a list by colons ("12:12:7").
class DebugKo7Goal {
public:
    // The ids of each list, in order; raises std::invalid_argument for a part that is not a decimal whole number
    // (an empty part included).
    static std::vector<std::vector<int>> ParseGoals(std::string_view goals);
};

// One row of goal pictures with a fixed number of slots.
class DebugKo7GoalCell {
public:
    explicit DebugKo7GoalCell(int slots) : _filled(slots, false) {}
    // Fills slot i with picture i. A list longer than the row stops at its last slot; the slots past a shorter
    // list stay as they were. Returns how many slots were filled.
    int Setup(int pictures);
    const std::vector<bool>& Filled() const { return _filled; }

private:
    std::vector<bool> _filled;
};

}  // namespace Game
