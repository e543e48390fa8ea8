/*
 * Ties a scene name to a file key and loads the scene by that name, checking the objects it
 * builds, the callbacks they receive and the error for a file that is not there.
 */
#include "Engine/Assets/SceneFiles.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/SceneManager.h"

using namespace Engine;
using AssetTests::Holder;

namespace {

class SceneFilesTest : public AssetTests::AssetTest {};

TEST_F(SceneFilesTest, ASceneRegisteredByKeyIsBuiltFromItsFile) {
    Write("Assets/Scenes/Level.scene", R"({"objects":[
        {"name":"Board","components":[{"type":"AssetTests.Holder","fields":{"Target":"Camera"}}]},
        {"name":"Camera","position":[0,5,-3]}]})");
    SceneFiles::Register("Level", "Assets/Scenes/Level.scene");
    SceneManager::LoadNow("Level");

    Scene& scene = SceneManager::ActiveScene();
    EXPECT_EQ(scene.Name(), "Level");
    ASSERT_EQ(scene.RootCount(), 2);
    EXPECT_EQ(scene.Root(1)->LocalPosition(), Vector3(0, 5, -3));
    // Board names Camera, which comes after it in the file, so references can only be resolved
    // once all the objects exist.
    EXPECT_EQ(scene.Root(0)->GetComponent<Holder>()->Target.Get(), scene.Root(1));
    // Created once the whole scene stood, so the board saw the camera.
    EXPECT_EQ(trace, (std::vector<std::string>{"created Board target=Camera children=0", "enabled Board"}));
}

TEST_F(SceneFilesTest, ASceneWithoutItsFileFailsToLoadNamingTheKey) {
    // Registering does not ask for the file; its absence shows only when the scene is loaded.
    SceneFiles::Register("Lost", "Assets/Scenes/Lost.scene");
    try {
        SceneManager::LoadNow("Lost");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Could not load Assets/Scenes/Lost.scene: no such asset");
    }
}

}  // namespace
