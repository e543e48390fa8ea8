// Every starter level can be won by a careful player with the stock of five slots, whatever the retry: the
// shelf is played on the headless runtime, items leave it as picks do, and the items behind slide forward on
// their own.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Time.h"
#include "GameContent.h"
#include "_Game/Scripts/Data/Global.h"

using namespace GameContent;
using Engine::Ref;
using Game::Inventory;
using Game::InventoryType;

namespace {

// The level flow's physics step: simulate, then the shelf's probes.
class ShelfStepper : public Engine::SceneComponent {
public:
    Ref<Game::Shelf::Shelf> Shelf;

protected:
    void OnPhysicsStep() override {
        Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
        if (Shelf) Shelf->MyFixedUpdate(Engine::Time::FixedStep);
    }
};

struct Outcome {
    bool bWon = false;
    int boxesPacked = 0;
    std::string why;
};

// Plays like a careful player: packs what the box wants; otherwise, once the shelf has settled, parks the front
// item needed soonest, and never fills the last usable slot with something the box does not want.
class Player {
public:
    Player(const Game::Shelf::Shelf& shelf, std::vector<std::vector<InventoryType>> boxes)
        : _shelf(shelf), _boxes(std::move(boxes)) {}

    // One frame of play; false once the level is over.
    bool Play() {
        if (_box >= _boxes.size()) return false;
        auto& wants = _boxes[_box];
        // Parked items go into the box as soon as it wants them.
        for (auto it = _stock.begin(); it != _stock.end();) {
            auto goal = std::find(wants.begin(), wants.end(), *it);
            if (goal != wants.end()) {
                wants.erase(goal);
                it = _stock.erase(it);
            } else {
                ++it;
            }
        }
        if (wants.empty()) {
            ++_box;
            return _box < _boxes.size();
        }

        std::vector<Inventory*> front;
        bool settling = false;
        for (const auto& item : _shelf.Inventories()) {
            if (!item->Object().ActiveSelf()) continue;
            if (item->IsMoving()) settling = true;
            if (item->CurrentStatus() == Inventory::Status::ShelfFront && !item->IsMoving())
                front.push_back(item.Get());
        }
        for (Inventory* item : front) {
            auto goal = std::find(wants.begin(), wants.end(), item->InventoryType());
            if (goal != wants.end()) {
                wants.erase(goal);
                item->Object().SetActive(false);
                return true;
            }
        }
        if (settling || front.empty()) return true;

        // Nothing for this box in front: park the front item that stands before the wanted item nearest the front
        // (of those, the one a later box wants first), or else the front item a later box wants first.
        Inventory* park = nullptr;
        size_t shortest = SIZE_MAX, soonest = SIZE_MAX;
        for (const auto& item : _shelf.Inventories()) {
            if (!item->Object().ActiveSelf() || item->CurrentStatus() != Inventory::Status::Shelf) continue;
            if (std::find(wants.begin(), wants.end(), item->InventoryType()) == wants.end()) continue;
            size_t steps = 0;
            Inventory* blocker = item.Get();
            while (blocker && blocker->CurrentStatus() == Inventory::Status::Shelf && steps < 10) {
                blocker = blocker->Sensor().DetectedInventory().Get();
                ++steps;
            }
            if (!blocker || blocker->CurrentStatus() != Inventory::Status::ShelfFront) continue;
            const size_t when = NextNeed(blocker->InventoryType());
            if (steps < shortest || (steps == shortest && when < soonest)) {
                shortest = steps, soonest = when, park = blocker;
            }
        }
        for (Inventory* item : front) {
            if (park) break;
            const size_t when = NextNeed(item->InventoryType());
            if (when < soonest) soonest = when, park = item;
        }
        if (!park) park = front.front();
        if (static_cast<int>(_stock.size()) + 1 >= Game::Global::Stock::DefaultNum) {
            _why = "the stock would be full";
            return false;
        }
        _stock.push_back(park->InventoryType());
        park->Object().SetActive(false);
        return true;
    }

    Outcome Result() const { return {_box >= _boxes.size(), static_cast<int>(_box), _why}; }

private:
    // How many goals ahead of the current box's the type is first wanted.
    size_t NextNeed(const InventoryType& type) const {
        size_t n = 0;
        for (size_t b = _box + 1; b < _boxes.size(); ++b)
            for (const InventoryType& goal : _boxes[b]) {
                if (goal == type) return n;
                ++n;
            }
        return SIZE_MAX - 1;
    }

    const Game::Shelf::Shelf& _shelf;
    std::vector<std::vector<InventoryType>> _boxes;
    size_t _box = 0;
    std::vector<InventoryType> _stock;
    std::string _why;
};

class LevelPlayTest : public ContentTest, public ::testing::WithParamInterface<int> {
protected:
    Outcome PlayLevel(const Game::Data::Level& level, int32_t seed, bool bTutorial) {
        auto shelf = MakeShelf();
        auto stepper = Engine::SceneObject::Create("Stepper")->AddComponent<ShelfStepper>();
        stepper->Shelf = shelf;
        Rebuild(*shelf, level, seed, bTutorial);

        std::vector<std::vector<InventoryType>> boxes;
        for (const auto& box : level.Goals.Ids) boxes.push_back(TypesOf(box));
        Player player(*shelf, boxes);
        Step(3);  // the probes' first passes
        for (int frame = 0; frame < 5000 && player.Play(); ++frame) Step();
        Outcome outcome = player.Result();
        shelf->Destroy();
        shelf->Object().Destroy();
        stepper->Object().Destroy();
        Step();
        return outcome;
    }
};

}  // namespace

TEST_P(LevelPlayTest, ACarefulPlayerWinsOnEveryRetry) {
    LoadMaster();
    const Game::Data::Level level = LoadLevel(GetParam());
    Preload(level);
    // The first level always stands in its fixed tutorial layout.
    const int retries = GetParam() == 1 ? 0 : 20;
    for (int retry = 0; retry <= retries; ++retry) {
        SCOPED_TRACE(testing::Message() << "retry " << retry);
        const Outcome outcome = PlayLevel(level, level.Seed + retry, GetParam() == 1);
        EXPECT_TRUE(outcome.bWon) << "lost at box " << outcome.boxesPacked + 1 << " of " << level.Goals.Ids.size()
                                  << ": " << outcome.why;
    }
}

INSTANTIATE_TEST_SUITE_P(StarterLevels, LevelPlayTest, ::testing::ValuesIn(StarterLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
