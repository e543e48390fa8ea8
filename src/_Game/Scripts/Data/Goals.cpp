/*
 * Copies each goal's ids, keeping the boxes' order and any empty list.
 */
#include "_Game/Scripts/Data/Goals.h"

namespace Game::Data {

Goals::Goals(const std::vector<JsonData::Goal>& goals) {
    Ids.reserve(goals.size());
    for (const JsonData::Goal& goal : goals) Ids.push_back(goal.Ids);
}

}  // namespace Game::Data
