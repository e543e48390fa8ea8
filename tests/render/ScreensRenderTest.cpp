// The game's screens drawn over a live board, in English and in Japanese, the way the window draws them. Each
// test keeps its picture: in a temporary folder, or in SHELFPACK_SCREENS_DIR when set (docs/screens holds the
// pictures of the shipped look; scripts/update-screenshots.sh refreshes them).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenPoints.h"
#include "GLTestContext.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/Support/GameTest.h"
#include "_Game/UI/Scripts/UIGlobalToast.h"
#include "_Game/UI/Scripts/UIHeader.h"
#include "_Game/UI/Scripts/UILoading.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UIStockFull.h"
#include "_Game/UI/Scripts/UITutorial.h"

using namespace Engine;

namespace {

// One way of looking at the game: the system language and the screen size in pixels. Every test of
// the suite runs once for each Look in the list at the end.
struct Look {
    const char* Language;
    int Width;
    int Height;
};

class ScreensRenderTest : public GameTest, public ::testing::WithParamInterface<Look> {
protected:
    // Googletest runs this even when SetUp stopped at REQUIRE_GL. The system language is held by
    // Application, not by the fixture, so it would otherwise carry over into the next test.
    void TearDown() override {
        Application::SetSystemLanguage("");
        GameTest::TearDown();
    }
    void SetUp() override {
        GameTest::SetUp();
        REQUIRE_GL();
        // The order matters from here: the context exists already, so making it can no longer
        // replace this size, and the language is set before the localization manager is reset and
        // the scene loads its texts.
        Screen::SetSize(GetParam().Width, GetParam().Height);
        Application::SetSystemLanguage(GetParam().Language);
        QuillfenTeamKo7::LocalizationManager::ResetInstance();
        // The scene "Game" holds every screen; its flow plays level 2 beneath them.
        SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        // Written after the load but before the first Step, so the level is in place when the flow
        // starts to run.
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = 2;
        // The curtain is up when the scene opens, as a level starts loading; here the board shows at once.
        Game::UILoading::Instance()->Hide();
        // The board builds its level and rolls the first box in.
        for (int i = 0; i < 240 && !board(); ++i) Step();
        // The loop above ends as soon as picking is enabled, or after 240 steps; these further
        // steps let the board come to rest before a picture is taken.
        Step(120);
        // Fixed header values, set after the flow has run, so the pictures show the same numbers
        // whatever the level put there.
        Game::UIHeader::Instance()->Show(7, 5, 0);
        Game::UIHeader::Instance()->SetGauge(2);
    }

    // True once a GameController exists and its context allows picking, which SetUp takes as the
    // sign that the level is built. It may be asked before the controller is there and then
    // answers false.
    bool board() {
        auto controller = ComponentRegistry::FindFirst<Game::GameController>(false);
        return controller && controller->GetContext().IsPickEnabled;
    }

    static Image Draw() { return GLTestContext::DrawScreen(); }

    // Draws the frame and keeps it as <what>-<language>[-wide].png.
    Image Keep(const std::string& what) {
        Image image = Draw();
        std::string name = what + "-" + GetParam().Language;
        // Wide means a width above three quarters of the height. At 960 high the limit is 720, so
        // 540 adds nothing and 900 gives a name such as header-en-wide.
        if (GetParam().Width > GetParam().Height * 3 / 4) name += "-wide";
        GLTestContext::Keep(image, dataDir / "screens", name);
        return image;
    }

    // The screen pixel `inset` pixels inside the left edge of a screen element, half way up.
    static std::pair<int, int> InsideLeftEdge(const std::string& root, const std::string& path, int inset) {
        // Looks through the root objects by name; if several share it, the last one is taken.
        SceneObject* top = nullptr;
        for (const auto& r : SceneManager::ActiveScene().RootObjects())
            if (r->Name() == root) top = r.Get();
        // EXPECT rather than ASSERT, since ASSERT can only return from a void function. A missing
        // root or path is therefore recorded as a failure, and the null checks lead to (0, 0)
        // instead of a null access.
        EXPECT_NE(top, nullptr) << root;
        Ref<SceneObject> o = top ? top->Find(path) : Ref<SceneObject>();
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {0, 0};
        const auto corners = o->GetComponent<LayoutRect>()->WorldCorners();
        const Camera* camera = Game::UICameraController::Instance()->Camera().Get();
        // The corners are in world space, so they go through the UI camera to become pixels. With
        // a left edge at x 100.6 running from y 400 to 440, an inset of 8 gives (108, 420).
        const Vector2 lowerLeft = ScreenPoints::WorldToScreenPoint(camera, corners[0]);
        const Vector2 upperLeft = ScreenPoints::WorldToScreenPoint(camera, corners[1]);
        return {static_cast<int>(lowerLeft.x) + inset, static_cast<int>((lowerLeft.y + upperLeft.y) / 2)};
    }
    // Allows a channel difference of 10 instead of PixelNear's default 3, and names the element in
    // the failure text.
    static void ExpectColorAt(const Image& image, std::pair<int, int> at, Rgba8 color, const char* what) {
        EXPECT_TRUE(PixelNear(image, at.first, at.second, color, 10)) << what;
    }

    std::vector<std::shared_ptr<PrefabAsset>> prefabs;
};

// Cream is expected on the dialog panels, Coral on the header's level pill.
const Rgba8 Cream{0xFF, 0xF8, 0xEE, 0xFF};
const Rgba8 Coral{0xE7, 0x6F, 0x51, 0xFF};

TEST_P(ScreensRenderTest, Header) {
    Step(30);
    Image image = Keep("header");
    ExpectColorAt(image, InsideLeftEdge("UIHeader", "SafeArea/Bar/LevelPill", 8), Coral, "the level pill");
}

TEST_P(ScreensRenderTest, Tutorial) {
    auto tutorial = Game::UITutorial::Instance();
    tutorial->Show();
    tutorial->ShowMidMessage(QuillfenTeamKo7::LocalizationManager::Instance().Get("TUTORIAL_TAP"));
    tutorial->ShowFinger();
    auto controller = ComponentRegistry::FindFirst<Game::GameController>(false);
    const auto& items = controller->GetShelf()->Inventories();
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(items.empty());
    // The finger points at a real item of the live board, so its place in the picture follows the
    // shelf.
    tutorial->SetFingerPosition(items.front()->Object().Position(), 0, 0);
    Step(40);
    Image image = Keep("tutorial");
    ExpectColorAt(image, InsideLeftEdge("UITutorial", "MidMessage", 20), {0xFF, 0xFF, 0xFF, 0xFF}, "the bubble");
}

// The dialog is opened directly, without playing the level to its end; the steps before the
// picture give it time to appear.
TEST_P(ScreensRenderTest, ResultDialog) {
    Game::UIResult::Instance()->Show();
    Step(50);
    Image image = Keep("result");
    ExpectColorAt(image, InsideLeftEdge("UIResult", "SafeArea/Window", 12), Cream, "the panel");
}

TEST_P(ScreensRenderTest, SettingDialog) {
    Game::UISetting::Instance()->Show();
    Step(30);
    Image image = Keep("setting");
    ExpectColorAt(image, InsideLeftEdge("UISetting", "SafeArea/Window", 12), Cream, "the panel");
    // Held down, the button and its label take the pressed tint together.
    const auto at = InsideLeftEdge("UISetting", "SafeArea/Window/ResumeButton/Face", 90);
    // Taken from the picture before the press, at the pixel where the pointer then goes down, so
    // both readings compare the same spot.
    const Rgba8 face = image.ScreenPixel(at.first, at.second);
    Input::PointerDown({static_cast<float>(at.first), static_cast<float>(at.second)});
    Step(10);
    Image pressed = Keep("setting-pressed");
    const Rgba8 tinted = pressed.ScreenPixel(at.first, at.second);
    // The sum is an int, so it cannot wrap at 255. A face with green 150 must drop below 130 to
    // pass.
    EXPECT_LT(tinted.g + 20, face.g) << "the pressed face is darker";
    // Input holds the pointer outside the fixture, so the release and the step after it keep the
    // press from outlasting this test.
    Input::PointerUp({static_cast<float>(at.first), static_cast<float>(at.second)});
    Step();
}

TEST_P(ScreensRenderTest, StockFullDialog) {
    const std::vector<Game::InventoryType> kinds = {Game::InventoryType("Milk"), Game::InventoryType("Apple"),
                                                    Game::InventoryType("Juice"), Game::InventoryType("Cake"),
                                                    Game::InventoryType("Soda")};
    Game::InventoryLoader loader;
    auto preload = loader.Preload(kinds, {});
    // Loading finishes over frames, so it is polled for up to 10 steps. The dialog is given the
    // loader only after the check below has found the preload done.
    for (int i = 0; i < 10 && !preload.IsDone(); ++i) Step();
    ASSERT_TRUE(preload.IsDone());
    Game::UIStockFull::Instance()->Show(loader, kinds);
    Step(30);
    Image image = Keep("stockfull");
    ExpectColorAt(image, InsideLeftEdge("UIStockFull", "SafeArea/Window", 12), Cream, "the panel");
    // Hidden while the loader and the kinds, both locals of this test, still exist.
    Game::UIStockFull::Instance()->Hide();
}

TEST_P(ScreensRenderTest, LoadingAndToast) {
    Game::UIGlobalToast::Instance()->Show(QuillfenTeamKo7::LocalizationManager::Instance().Get("TOAST_AD_NOT_READY"),
                                          Game::UIGlobalToast::Position::Footer, 1.5f);
    Step(30);
    Image toast = Keep("toast");
    ExpectColorAt(toast, InsideLeftEdge("UIGlobalToast", "SafeArea/Toast", 8), {0x2B, 0x2D, 0x42, 0xFF}, "the toast");
    // SetUp hid this same curtain to uncover the board; here it is brought back over the board and
    // the toast.
    Game::UILoading::Instance()->Show();
    Step(10);
    Image curtain = Keep("loading");
    // A pixel close to the screen's corner, so a curtain that stopped short of the edges would
    // fail, in the wide look too.
    EXPECT_TRUE(PixelNear(curtain, 3, 3, {0x9E, 0xD2, 0xD6, 0xFF}, 6)) << "the curtain covers the board";
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreensRenderTest,
                         ::testing::Values(Look{"en", 540, 960}, Look{"ja", 540, 960}, Look{"en", 900, 960}),
                         [](const auto& info) {
                             // Test names must be unique and hold no dashes, so the two English
                             // looks become en and enWide.
                             return std::string(info.param.Language) + (info.param.Width > 600 ? "Wide" : "");
                         });

}  // namespace
