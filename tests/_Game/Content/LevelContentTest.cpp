// The level files: what every one must hold, and that every item finds a place on its shelf whatever
// retry the player is on.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "GameContent.h"
#include "_Game/Scripts/Data/Global.h"

using namespace GameContent;
using Engine::LogLevel;
using Game::InventoryType;

namespace {

class LevelContentTest : public ContentTest, public ::testing::WithParamInterface<int> {};

std::map<std::string, int> Count(const std::vector<InventoryType>& types) {
    std::map<std::string, int> counts;
    for (const InventoryType& type : types) ++counts[type.Name()];
    return counts;
}

constexpr float HalfViewWidth = 2.1f / 2;

}  // namespace

TEST_P(LevelContentTest, BoxesAskForExactlyWhatTheShelfHolds) {
    LoadMaster();
    const Game::Data::Level level = LoadLevel(GetParam());

    ASSERT_FALSE(level.Goals.Ids.empty()) << "a level without a box";
    std::vector<InventoryType> goals;
    for (const auto& box : level.Goals.Ids) {
        EXPECT_GE(box.size(), 1u) << "a box without goals";
        EXPECT_LE(box.size(), 3u) << "a box takes at most three goals";
        for (const InventoryType& type : TypesOf(box)) goals.push_back(type);
    }
    const std::vector<InventoryType> shelf = TypesOf(level.InventoryIds.Ids);
    EXPECT_EQ(Count(goals), Count(shelf));
}

TEST_P(LevelContentTest, EveryItemFindsAPlaceOnEveryRetry) {
    LoadMaster();
    const Game::Data::Level level = LoadLevel(GetParam());
    Preload(level);
    auto shelf = MakeShelf();

    for (int retry = 0; retry <= 20; ++retry) {
        SCOPED_TRACE(testing::Message() << "retry " << retry);
        log.Clear();
        Rebuild(*shelf, level, level.Seed + retry, false);
        // Not a warning or an error of any kind: no item left unplaced, no row without a layout.
        EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{});
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{});

        ASSERT_EQ(shelf->Inventories().size(), level.InventoryIds.Ids.size());
        std::vector<Engine::Vector3> places;
        for (const auto& item : shelf->Inventories()) {
            const Engine::Vector3 p = item->Transform().Position();
            EXPECT_LE(std::abs(p.x) + item->Width() / 2, HalfViewWidth + 1e-4f) << item->Object().Name();
            EXPECT_GE(p.z, -1e-4f) << item->Object().Name();
            // Rows stay few enough for the board camera to show them.
            EXPECT_LE(p.z, 4 * Game::Global::Layout::ZInterval + 1e-4f) << item->Object().Name();
            places.push_back(p);
        }
        std::sort(places.begin(), places.end(), [](auto a, auto b) { return std::tie(a.x, a.z) < std::tie(b.x, b.z); });
        EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "two items in one place";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelContentTest, ::testing::ValuesIn(Levels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The first level teaches the game: nine items, the first three of which stand in the first slot's front row
// and fill the first box, and a second box so the first can move on.
TEST_F(ContentTest, TheFirstLevelFitsTheTutorial) {
    LoadMaster();
    const Game::Data::Level level = LoadLevel(1);
    ASSERT_EQ(level.InventoryIds.Ids.size(), 9u);
    ASSERT_GE(level.Goals.Ids.size(), 2u);
    const std::vector<InventoryType> shelfTypes = TypesOf(level.InventoryIds.Ids);
    EXPECT_EQ(TypesOf(level.Goals.Ids[0]), (std::vector<InventoryType>{shelfTypes[0], shelfTypes[1], shelfTypes[2]}));

    Preload(level);
    auto shelf = MakeShelf();
    log.Clear();
    Rebuild(*shelf, level, level.Seed, true);
    EXPECT_TRUE(log.Entries().empty());
    const auto& grids = shelf->CurrentAlignment()->Grids();
    ASSERT_GE(grids.size(), 3u);
    for (size_t i = 0; i < 9; ++i) {
        const auto& item = shelf->Inventories()[i];
        SCOPED_TRACE(item->Object().Name());
        const Engine::Vector3 anchor = grids[i / 3]->Transform().Position();
        const Engine::Vector3 p = item->Transform().Position();
        EXPECT_FLOAT_EQ(p.z, anchor.z);  // front row
        EXPECT_LE(std::abs(p.x - anchor.x), 0.5f);
    }
}
