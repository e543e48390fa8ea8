/*
 * Checks the desktop command line from its words to the exit code of a whole run. The first tests
 * only parse and compare the options or the error text. The fixture's tests run the real entry
 * point, with a window factory that counts its calls and gives back no platform. Between them they
 * fix the exit codes: 0 for a finished run, 2 for a command line or scene name that cannot be
 * used, 1 for a run that cannot start or breaks off.
 */
#include "Engine/Platform/DesktopArguments.h"

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Platform/DesktopRunner.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

DesktopArguments Parse(std::vector<const char*> words) {
    // The parser expects argv as a program gets it, with the program's name in front.
    // Parse({"--frames"}) therefore hands over two words.
    words.insert(words.begin(), "shelfpack");
    return DesktopArguments::Parse(static_cast<int>(words.size()), words.data());
}

TEST(DesktopArguments, ReadsEveryOption) {
    // Values are given both as the next word (--frames 12) and after an equals sign (--fps=30), so
    // both spellings are covered in one call.
    auto a = Parse({"--headless", "--frames", "12", "--screenshot", "out/last.png", "--scene=Game", "--data-dir",
                    "/tmp/sp", "--lang", "ja", "--fps=30"});
    EXPECT_EQ(a.Error, "");
    EXPECT_TRUE(a.bHeadless);
    EXPECT_EQ(a.Frames, 12);
    EXPECT_EQ(a.Screenshot, "out/last.png");
    EXPECT_EQ(a.Scene, "Game");
    EXPECT_EQ(a.DataDir, "/tmp/sp");
    EXPECT_EQ(a.Language, "ja");
    EXPECT_EQ(a.Fps, 30);
    EXPECT_FALSE(a.bHelp);

    // An empty command line is valid. Frames stays at 0, a value the option itself refuses, so 0
    // can only mean that no count was given.
    auto none = Parse({});
    EXPECT_EQ(none.Error, "");
    EXPECT_FALSE(none.bHeadless);
    EXPECT_EQ(none.Frames, 0);
}

TEST(DesktopArguments, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<const char*> Words;
        const char* Error;
    };
    // A number must fill its whole word: "3x" is refused although it begins with a digit. Nothing
    // after the equals sign counts as a missing value, and a switch such as --headless takes none,
    // so "--headless=yes" is unknown as a whole.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number above 0, not \"0\""},
        {{"--frames", "3x"}, "--frames needs a whole number above 0, not \"3x\""},
        {{"--fps=-5"}, "--fps needs a whole number above 0, not \"-5\""},
        {{"--lang", "fr"}, "--lang takes en or ja, not \"fr\""},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--headless=yes"}, "unknown option \"--headless=yes\""},
        {{"--scene", "Game", "extra"}, "unknown option \"extra\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.Words).Error, c.Error) << c.Words[0];
}

class DesktopMainTest : public EngineTest {
protected:
    int Main(std::vector<const char*> argv, const std::string& firstScene) {
        // The factory is read from the fixture at each call, so a test can replace it between two
        // runs.
        return DesktopRunner::Main(static_cast<int>(argv.size()), argv.data(), firstScene, windowed);
    }

    // Stands in for the window: a headless run must never make it (this program links no SDL at all).
    int windowsMade = 0;
    DesktopRunner::PlatformFactory windowed = [this]() -> std::unique_ptr<Platform> {
        ++windowsMade;
        return nullptr;
    };
};

TEST_F(DesktopMainTest, RunsTheNamedSceneHeadlessAndWritesTheScreenshot) {
    int built = 0;
    SceneManager::Register("Render main test", [&](Scene&) { ++built; });
    // argv keeps only the pointers from c_str(), so both strings need names that live until Main
    // returns.
    std::string shot = (dataDir / "main.png").string();
    std::string data = (dataDir / "player").string();
    std::vector<const char*> argv{"shelfpack",  "--headless",       "--frames",     "2",
                                  "--scene",    "Render main test", "--screenshot", shot.c_str(),
                                  "--data-dir", data.c_str(),       "--lang",       "ja"};
    // The first scene handed to Main does not exist, so exit code 0 also shows that --scene wins
    // over it.
    EXPECT_EQ(Main(argv, "no such scene"), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(windowsMade, 0);
    EXPECT_EQ(Application::DataDirectory(), data);
    EXPECT_EQ(Application::SystemLanguage(), "ja");
    auto image = ImageFile::Load(shot);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width(), Screen::Width());
}

TEST_F(DesktopMainTest, AnUnknownSceneOrOptionEndsWithExitCode2) {
    // "Nowhere" parses well and fails only when the scene is looked up, while "none" already fails
    // in the parser. The second call is not headless, so the count of 0 shows that bad options end
    // the run before a window is asked for.
    EXPECT_EQ(Main({"shelfpack", "--headless", "--scene", "Nowhere"}, ""), 2);
    EXPECT_EQ(Main({"shelfpack", "--frames", "none"}, ""), 2);
    EXPECT_EQ(windowsMade, 0);
}

TEST_F(DesktopMainTest, ABuildWithoutAWindowRunsOnlyHeadless) {
    SceneManager::Register("Render main test", [](Scene&) {});
    // Capturing has to begin before the run. Reading the text back ends it, so the later runs
    // write to the real stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main({"shelfpack", "--frames", "1", "--scene", "Render main test"}, ""), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("this build has no window; run with --headless"),
              std::string::npos);
    EXPECT_EQ(windowsMade, 1);
    // Having no factory at all must end like a factory that returns null, with exit code 1.
    windowed = nullptr;
    EXPECT_EQ(Main({"shelfpack", "--frames", "1", "--scene", "Render main test"}, ""), 1);
    // The factory is still empty here, which shows that a headless run does not need one.
    EXPECT_EQ(Main({"shelfpack", "--headless", "--frames", "1", "--scene", "Render main test"}, ""), 0);
}

TEST_F(DesktopMainTest, AnErrorNothingCaughtEndsTheRunWithOneLineAndExitCode1) {
    // The builder reaches through a handle that was never set, so the exception starts inside the
    // scene's own code and has to be caught by Main.
    SceneManager::Register("Broken scene", [](Scene&) {
        Ref<SceneObject> missing;
        missing->SetActive(false);
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main({"shelfpack", "--headless", "--scene", "Broken scene"}, ""), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "stopped by an error: Ref<Engine::SceneObject> was used while empty (it was never set)"),
              std::string::npos);
    // The error path must take the renderer down as well, or it would stay active after the run.
    EXPECT_EQ(Renderer::Active(), nullptr);
}

}  // namespace
