/*
 * Checks a per-type lookup of a scene component: a miss is searched and logged again on the next
 * read, while a found component is kept until its object is destroyed. The tests add components to
 * scene objects, read Instance() and compare the handle it gives, or the lines the fixture's log
 * has caught. The log is cleared just before the reads whose lines matter, so that earlier output
 * cannot mix in. Destroy() needs a following Step() before handles turn empty, whereas loading
 * another scene empties them by itself.
 */
#include "_Game/Scripts/SceneSingleton.h"

#include <gtest/gtest.h>

#include <string_view>

#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "_Game/Support/GameTest.h"

namespace {

class TestHeader : public Game::SceneSingleton<TestHeader> {
public:
    // Supplies the front part of the "is not found" text, in the log line as well as in the
    // exception.
    static constexpr std::string_view FullTypeName = "Game.TestHeader";
};

class TestResult : public Game::SceneSingleton<TestResult> {
public:
    static constexpr std::string_view FullTypeName = "Game.TestResult";
};

class SceneSingletonTest : public GameTest {};

TEST_F(SceneSingletonTest, MissingComponentIsSearchedAndLoggedOnEveryRead) {
    for (int read = 0; read < 3; ++read) {
        // Cleared on each pass so that every read must log its own single line; a miss remembered
        // from the first pass would leave the log empty on the second.
        log.Clear();
        EXPECT_FALSE(TestHeader::Instance());
        EXPECT_EQ(log.Lines(Engine::LogLevel::Info), std::vector<std::string>{"Game.TestHeader is not found"});
    }
    auto obj = Engine::SceneObject::Create("Header");
    auto header = obj->AddComponent<TestHeader>();
    log.Clear();
    EXPECT_EQ(TestHeader::Instance(), header);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneSingletonTest, FindsComponentsOnInactiveObjects) {
    auto root = Engine::SceneObject::Create("Canvas");
    auto child = Engine::SceneObject::Create("Header", root);
    auto header = child->AddComponent<TestHeader>();
    // Only the parent is switched off, so the component is inactive through its hierarchy and not
    // by a call on its own object.
    root->SetActive(false);
    EXPECT_EQ(TestHeader::Instance(), header);
}

TEST_F(SceneSingletonTest, CachedComponentIsKeptUntilItsObjectIsDestroyed) {
    auto first = Engine::SceneObject::Create("First");
    auto firstHeader = first->AddComponent<TestHeader>();
    // This read fills the cache. Without it the read after the second component is added would be
    // a first search with two candidates and would prove nothing about keeping the first.
    EXPECT_EQ(TestHeader::Instance(), firstHeader);
    // A second one does not displace the cached first one.
    auto second = Engine::SceneObject::Create("Second");
    auto secondHeader = second->AddComponent<TestHeader>();
    EXPECT_EQ(TestHeader::Instance(), firstHeader);

    first->Destroy();
    Step();
    EXPECT_FALSE(firstHeader);
    EXPECT_EQ(TestHeader::Instance(), secondHeader);
}

TEST_F(SceneSingletonTest, NewSceneGivesTheNewComponent) {
    Engine::SceneManager::Register(
        "One", [](Engine::Scene&) { Engine::SceneObject::Create("Header")->AddComponent<TestHeader>(); });
    Engine::SceneManager::Register(
        "Two", [](Engine::Scene&) { Engine::SceneObject::Create("Header2")->AddComponent<TestHeader>(); });
    Engine::SceneManager::LoadNow("One");
    auto fromOne = TestHeader::Instance();
    ASSERT_TRUE(fromOne);
    EXPECT_EQ(fromOne->Object().Name(), "Header");
    Engine::SceneManager::LoadNow("Two");
    // No Step() is needed here: LoadNow has already removed the objects of "One" when it returns.
    EXPECT_FALSE(fromOne);
    auto fromTwo = TestHeader::Instance();
    ASSERT_TRUE(fromTwo);
    EXPECT_EQ(fromTwo->Object().Name(), "Header2");
}

TEST_F(SceneSingletonTest, EachTypeHasItsOwnCache) {
    auto obj = Engine::SceneObject::Create("Screens");
    auto header = obj->AddComponent<TestHeader>();
    log.Clear();
    EXPECT_EQ(TestHeader::Instance(), header);
    EXPECT_FALSE(TestResult::Instance());
    // One line in total: the read of TestHeader found its component and logged nothing, and its
    // filled cache did not answer for TestResult.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Game.TestResult is not found"});
    auto result = obj->AddComponent<TestResult>();
    EXPECT_EQ(TestResult::Instance(), result);
    EXPECT_EQ(TestHeader::Instance(), header);
}

class Probe : public Game::SceneSingleton<Probe> {
public:
    static constexpr std::string_view FullTypeName = "Game.Probe";
    int Value() const { return 7; }
};

TEST_F(SceneSingletonTest, UsingAMissingComponentRaisesAnErrorNamingIt) {
    // Caught by hand because EXPECT_THROW checks the type only, and the message has to name the
    // component too.
    try {
        (void)Probe::Instance()->Value();
        FAIL() << "no error";
    } catch (const Game::SceneSingletonNotFound& e) {
        EXPECT_STREQ(e.what(), "Game.Probe is not found");
    }
    EXPECT_THROW((void)(*Probe::Instance()).Value(), Game::SceneSingletonNotFound);
    auto probe = Engine::SceneObject::Create("Probe")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance()->Value(), 7);
    probe->Object().Destroy();
    Step();
    EXPECT_THROW((void)Probe::Instance()->Value(), Game::SceneSingletonNotFound) << "a destroyed one is missing too";
}

}  // namespace
