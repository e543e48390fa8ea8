#include "_Game/Scripts/SaveData/SavaDataInitializer.h"

#include "BuildInfo.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Support/GameTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::SaveData::PlayerDataSaver;
using Game::SaveData::SaveData;

// Whether a save can be written at this moment (without the password it cannot be sealed).
bool CanSave() {
    try {
        PlayerDataSaver::Instance().Save();
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

// Stands in for the start-up scene's first component: notes whether saves work when it is made and when it starts.
class SaveProbe : public Engine::SceneComponent {
public:
    static inline std::vector<std::string> s_seen;

protected:
    void OnCreated() override { s_seen.push_back(CanSave() ? "created: saves" : "created: no password"); }
    void OnStarted() override { s_seen.push_back(CanSave() ? "started: saves" : "started: no password"); }
};

class SavaDataInitializerTest : public GameTest {};

// The save password is installed once the first scene stands: after its components are made, before any of them
// does its first-frame work (where the start-up sequence first reads the player's save).
TEST_F(SavaDataInitializerTest, ThePasswordArrivesOnceTheFirstSceneIsBuiltAndBeforeItsComponentsStart) {
    SaveProbe::s_seen.clear();
    Engine::SceneManager::Register(
        "Startup", [](Engine::Scene&) { Engine::SceneObject::Create("Probe")->AddComponent<SaveProbe>(); });
    EXPECT_FALSE(CanSave());

    Engine::SceneManager::LoadNow("Startup");
    Step();
    EXPECT_EQ(SaveProbe::s_seen, (std::vector<std::string>{"created: no password", "started: saves"}));
    EXPECT_TRUE(SaveData::Exists("PlayerData"));
}

// A password the build mangled (an escape sequence taken for a character, a multi-byte letter) would still open the
// saves it wrote, but no longer the ones written under the configured text.
TEST_F(SavaDataInitializerTest, TheBuildsPasswordIsThirtyTwoPrintableAsciiCharacters) {
    const std::string password = BuildInfo::SavePassword;
    EXPECT_EQ(password.size(), 32u);
    for (char c : password) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << int(c);
}

}  // namespace
