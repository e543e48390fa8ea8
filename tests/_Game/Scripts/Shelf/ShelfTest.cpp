// The shelf component over the game's own content: building a level's items and alignment, tearing them down,
// and the per-step fan-out to the items' probes.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Time.h"
#include "_Game/Content/GameContent.h"

using namespace GameContent;
using Engine::Ref;
using Engine::Vector3;
using Game::Inventory;

namespace {

class ShelfTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        LoadMaster();
        level = LoadLevel(2);
        // Comes before any build, as the tests expect the build task to be done the moment it is
        // returned.
        Preload(level);
    }
    // Loaded anew for each test, since the fixture is constructed per test; it supplies the ids,
    // alignment and seed of the builds.
    Game::Data::Level level;
};

}  // namespace

TEST_F(ShelfTest, BuildsTheLevelsItemsNamedInShelfOrderUnderAContainerAtTheOrigin) {
    auto shelf = MakeShelf();
    // The board may stand anywhere: the items' container stays at the world origin all the same.
    shelf->Transform().SetPosition({0.5f, 0.2f, 1});
    shelf->Transform().SetEulerAngles({0, 30, 0});
    auto build = shelf->InstantiateInventories(inventoryLoader, alignmentLoader, level.InventoryIds, level.Alignment,
                                               level.Seed, false);
    ASSERT_TRUE(build.IsDone());
    // Raises the build's error if it failed, so the test ends here with the cause instead of at a
    // later comparison.
    build.Result();

    const auto& items = shelf->Inventories();
    // An assertion that stops the test, because the first item is read right after it.
    ASSERT_EQ(items.size(), level.InventoryIds.Ids.size());
    Engine::Ref<Engine::SceneObject> container = items[0]->Transform().Parent();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "Inventories");
    EXPECT_EQ(container->Parent(), &shelf->Transform());
    // Position and angles are world values. The container is a child of the moved and turned
    // shelf, so its local transform has to cancel both.
    EXPECT_TRUE(Engine::Math::Approximately(container->Position(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Engine::Math::Approximately(container->EulerAngles(), Vector3(0, 0, 0), 1e-3f));

    for (size_t i = 0; i < items.size(); ++i) {
        const Game::InventoryType type = Game::InventoryMaster::GetInventoryType(level.InventoryIds.Ids[i]);
        // Names count from 1: the item at index 0 is "1_" followed by its type's name.
        EXPECT_EQ(items[i]->Object().Name(), std::to_string(i + 1) + "_" + type.Name());
        EXPECT_EQ(items[i]->InventoryType(), type);
        EXPECT_EQ(items[i]->Transform().Parent(), container);
    }
    ASSERT_TRUE(shelf->CurrentAlignment());
    EXPECT_EQ(shelf->CurrentAlignment()->Transform().Parent(), &shelf->Transform());
}

// The layout reads the grids where they stand in the world: a shelf moved aside moves every item with it.
TEST_F(ShelfTest, ItemsFollowTheGridsWhereTheyStandInTheWorld) {
    auto atOrigin = MakeShelf();
    Rebuild(*atOrigin, level, level.Seed, false);
    auto moved = MakeShelf();
    const Vector3 offset(0.25f, 0.1f, 0.8f);
    moved->Transform().SetPosition(offset);
    // Same level and seed as the first shelf, so item i is the same item in both and the offset is
    // the only difference to expect.
    Rebuild(*moved, level, level.Seed, false);

    ASSERT_EQ(moved->Inventories().size(), atOrigin->Inventories().size());
    for (size_t i = 0; i < moved->Inventories().size(); ++i) {
        const Vector3 expected = atOrigin->Inventories()[i]->Transform().Position() + offset;
        // The local position can be compared with a world position because the items' container
        // stands at the world origin without rotation.
        EXPECT_TRUE(Engine::Math::Approximately(moved->Inventories()[i]->Transform().LocalPosition(), expected))
            << moved->Inventories()[i]->Object().Name();
    }
}

TEST_F(ShelfTest, DestroyTakesTheLevelAwayBeforeTheNextPhysicsStep) {
    auto shelf = MakeShelf();
    Rebuild(*shelf, level, level.Seed, false);
    // Both handles are taken before Destroy(), which empties the shelf's own list and alignment;
    // they show later whether the objects themselves are gone.
    const Ref<Inventory> first = shelf->Inventories().front();
    const auto alignment = shelf->CurrentAlignment();

    shelf->Destroy();
    // The shelf forgets its items at once, before the step after which the old handles turn empty.
    EXPECT_TRUE(shelf->Inventories().empty());
    EXPECT_FALSE(shelf->CurrentAlignment());
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(alignment);
    // Zero children means the items' container has gone along with the items and the alignment.
    EXPECT_EQ(shelf->Transform().ChildCount(), 0);

    // A second destroy with nothing built is harmless; the next level builds as the first did.
    shelf->Destroy();
    // Another seed may change where items stand but not how many there are.
    Rebuild(*shelf, level, level.Seed + 1, false);
    EXPECT_EQ(shelf->Inventories().size(), level.InventoryIds.Ids.size());
}

TEST_F(ShelfTest, AnIdTheMasterDoesNotKnowEndsTheBuildAndKeepsTheItemsMadeBeforeIt) {
    auto shelf = MakeShelf();
    Game::Data::InventoryIds ids = level.InventoryIds;
    // Changes a copy, leaving the level as loaded. The unknown id lands at index 2, behind two
    // known ones, which is why exactly two items exist after the failure.
    ids.Ids.insert(ids.Ids.begin() + 2, 999);
    auto build = shelf->InstantiateInventories(inventoryLoader, alignmentLoader, ids, level.Alignment, 1, false);
    // A failed build also counts as done; its exception stays in the task until Result() is
    // called.
    ASSERT_TRUE(build.IsDone());
    EXPECT_EQ(build.Status(), Engine::TaskStatus::Failed);
    EXPECT_THROW(build.Result(), std::out_of_range);
    EXPECT_EQ(shelf->Inventories().size(), 2u);
    // The build ended among the items, so no alignment has been set.
    EXPECT_FALSE(shelf->CurrentAlignment());
}

TEST_F(ShelfTest, EachPhysicsStepReachesEveryItemsProbe) {
    auto shelf = MakeShelf();
    Rebuild(*shelf, level, level.Seed, false);
    Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
    // Two calls after a single physics step give a frame count of 2, so the probes count the
    // shelf's updates and not the steps of the physics world.
    shelf->MyFixedUpdate(Engine::Time::FixedStep);
    shelf->MyFixedUpdate(Engine::Time::FixedStep);
    for (const auto& item : shelf->Inventories()) EXPECT_EQ(item->Sensor().FrameCount(), 2) << item->Object().Name();
}
