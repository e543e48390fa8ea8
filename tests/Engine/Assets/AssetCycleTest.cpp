/*
 * Loads layouts whose lists form a circle and checks that they are shared, whole while anything
 * holds them, and freed afterwards. The tests start from the files SetUp writes and take their
 * strong pointers in an inner scope. Once that scope has ended, they look at what is left, through
 * weak pointers or through the one pointer that was carried out.
 */
#include "Engine/Assets/AssetLoader.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Instantiator.h"

using namespace Engine;
using AssetTests::Holder;
using AssetTests::Layout;

namespace {

// Row layouts that list each other, as the shelf's do: Wide lists itself and Narrow; Narrow lists Wide.
class AssetCycleTest : public AssetTests::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Write("Assets/Shelf/Wide.asset", R"({"type":"AssetTests.Layout","fields":{
            "Elements":[{"Position":[-0.2,0,0],"Size":[0.3,0,0]},{"Position":[0.2,0,0],"Size":[0.3,0,0]}],
            "Candidates":["Assets/Shelf/Wide.asset","Assets/Shelf/Narrow.asset"]}})");
        Write("Assets/Shelf/Narrow.asset", R"({"type":"AssetTests.Layout","fields":{
            "Elements":[{"Size":[0.2,0,0]}],"Candidates":["Assets/Shelf/Wide.asset"]}})");
        // Front lists Narrow, but neither Wide nor Narrow lists Front, so it leads into the circle
        // without being part of it. From the prefab the way is Slot, Front, Narrow, Wide.
        Write("Assets/Shelf/Front.asset", R"({"type":"AssetTests.Layout","fields":{
            "Candidates":["Assets/Shelf/Narrow.asset"]}})");
        Write("Assets/Shelf/Slot.prefab", R"({"objects":[{"name":"Slot","components":[
            {"type":"AssetTests.Holder","fields":{"RowLayout":"Assets/Shelf/Front.asset"}}]}]})");
    }
};

TEST_F(AssetCycleTest, LayoutsThatListThemselvesLoadOnceAndAreFreedWhenLetGo) {
    std::weak_ptr<Layout> wideSeen, narrowSeen;
    {
        auto wide = AssetStore::LoadNow<Layout>("Assets/Shelf/Wide.asset");
        ASSERT_EQ(wide->Candidates.size(), 2u);
        EXPECT_EQ(wide->Candidates[0].get(), wide.get());
        auto narrow = wide->Candidates[1];
        EXPECT_EQ(narrow->Candidates[0].get(), wide.get());
        EXPECT_EQ(narrow->Elements[0].Size.x, 0.2f);
        // Told it was loaded once everything it lists was read, itself included.
        EXPECT_EQ(wide->CandidatesSeenLoaded, 2u);
        // The same key gives the same asset while it lives, also when asked for through the circle.
        EXPECT_EQ(AssetStore::LoadNow("Assets/Shelf/Narrow.asset").get(), narrow.get());
        wideSeen = wide;
        narrowSeen = std::dynamic_pointer_cast<Layout>(narrow->Shared());
        EXPECT_FALSE(wideSeen.expired());
    }
    // Nothing in the circle kept the circle alive.
    EXPECT_TRUE(wideSeen.expired());
    EXPECT_TRUE(narrowSeen.expired());
    EXPECT_FALSE(AssetLoader::FindLive("Assets/Shelf/Wide.asset"));
}

TEST_F(AssetCycleTest, AnyPointerIntoTheCircleKeepsAllOfIt) {
    std::shared_ptr<Asset> narrow;
    {
        auto wide = AssetStore::LoadNow<Layout>("Assets/Shelf/Wide.asset");
        // Only this pointer leaves the block. The one to Wide ends with it, so whatever can still
        // be reached below is held through Narrow alone.
        narrow = wide->Candidates[1]->Shared();
    }
    auto layout = std::static_pointer_cast<Layout>(narrow);
    ASSERT_TRUE(layout->Candidates[0]);
    // Wide is only reachable through Narrow's list, and is still whole.
    EXPECT_EQ(layout->Candidates[0]->Elements.size(), 2u);
    EXPECT_EQ(layout->Candidates[0]->Candidates[1].get(), layout.get());
}

TEST_F(AssetCycleTest, AnInstanceKeepsTheLayoutsItShowsAfterItsPrefabIsGone) {
    std::weak_ptr<Asset> prefabSeen, frontSeen, wideSeen;
    Ref<SceneObject> slot;
    {
        auto prefab = AssetStore::LoadNow<PrefabAsset>("Assets/Shelf/Slot.prefab");
        slot = prefab->Instantiate();
        prefabSeen = prefab;
        frontSeen = AssetLoader::FindLive("Assets/Shelf/Front.asset");
        wideSeen = AssetLoader::FindLive("Assets/Shelf/Wide.asset");
    }
    EXPECT_TRUE(prefabSeen.expired());
    ASSERT_FALSE(wideSeen.expired());
    auto front = slot->GetComponent<Holder>()->RowLayout;
    EXPECT_TRUE(Asset::IsOwning(front));
    // Front's one candidate is Narrow and Narrow's one candidate is Wide, which has two elements.
    // The whole chain is therefore still there without the prefab.
    EXPECT_EQ(front->Candidates[0]->Candidates[0]->Elements.size(), 2u);

    // The slot's component and the local front both hold the layouts, so both have to go before
    // the weak pointers can expire. DestroyImmediate is used because no frame is stepped here.
    slot->DestroyImmediate();
    front.reset();
    EXPECT_TRUE(frontSeen.expired());
    EXPECT_TRUE(wideSeen.expired());
}

}  // namespace
