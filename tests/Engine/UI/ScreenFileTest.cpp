/*
 * Loads a dialog prefab and an animation controller from JSON text and checks the objects that
 * come out. Each test writes the files it needs below the test's own assets directory and then
 * asks AssetStore for them by key. The first follows the whole path from file to live components,
 * including layout, references between objects and the animator driving the canvas group. The
 * others cover the opposite direction, from component fields to JSON, and the error for a
 * controller that names an unknown clip.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Fields.h"
#include "Engine/UI/ScreenButton.h"
#include "Engine/UI/ScreenSlider.h"
#include "Engine/UI/ScreenText.h"
#include "UiTestScene.h"

using namespace Engine;

namespace {

// A result dialog as the game's content describes it: a canvas, a fading group, a window with a title, a
// "next" button and a gauge, and the animator that shows and hides it.
const char* kDialogPrefab = R"({"objects": [{"name": "UIResult", "layer": "UI", "components": [
    {"type": "Engine.Canvas", "fields": {"_space": 1, "_planeDistance": 15, "_sortingOrder": 101}},
    {"type": "Engine.ResolutionScaler", "fields": {"_referenceResolution": [1080, 1920], "_match": 1}},
    {"type": "Engine.CanvasGroup", "fields": {"_alpha": 0.5, "_bBlocksPointer": false}},
    {"type": "Engine.StateAnimator", "fields": {"_controller": "Assets/UI/Dialog.asset"}}],
  "children": [
    {"name": "Window", "components": [
       {"type": "Engine.LayoutRect", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [-100, -400]}},
       {"type": "Engine.ScreenImage", "fields": {"_sprite": null, "_color": "#FFCC00", "_cornerRadius": 24, "_fill": 1, "_fillAmount": 0.5}}],
     "children": [
       {"name": "Title", "components": [
          {"type": "Engine.LayoutRect", "fields": {"_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1], "_pivot": [0.5, 1],
                                                   "_anchoredPosition": [0, -40], "_sizeDelta": [600, 120]}},
          {"type": "Engine.ScreenText", "fields": {"_text": "Level cleared", "_fontSize": 64, "_alignment": 4,
                                                   "_bPointerTarget": false}}]},
       {"name": "Next", "components": [
          {"type": "Engine.LayoutRect", "fields": {"_anchoredPosition": [0, -300], "_sizeDelta": [400, 140]}},
          {"type": "Engine.ScreenImage"},
          {"type": "Engine.ScreenButton", "fields": {"_targetGraphic": "UIResult/Window/Next",
             "_colors": {"Pressed": [0.5, 0.5, 0.5, 1], "FadeDuration": 0.05}}}]},
       {"name": "Gauge", "components": [
          {"type": "Engine.LayoutRect", "fields": {"_sizeDelta": [500, 40]}},
          {"type": "Engine.ScreenSlider", "fields": {"_max": 4, "_value": 1, "_fill": "UIResult/Window/Gauge/Fill"}}],
        "children": [{"name": "Fill", "components": [
          {"type": "Engine.LayoutRect", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}}]}]}
     ]}
  ]}]})";

// "Hidden" keeps the group's alpha at 0. "In" raises it to 1 over 0.2 seconds and turns pointer
// blocking on with a key at time 0. The transition hangs on "anyState", so the Show trigger leads
// to "Shown" from whichever state is current.
const char* kController = R"({"type": "Engine.AnimationController", "fields": {
  "parameters": [{"name": "Show", "type": "trigger"}],
  "clips": [{"name": "Hidden", "tracks": [{"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0]]}]},
            {"name": "In", "length": 0.2, "tracks": [
               {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
               {"component": "Engine.CanvasGroup", "property": "blocksPointer", "keys": [[0, 1]]}]}],
  "layers": [{"default": "Hidden", "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Shown", "clip": "In"}],
              "anyState": [{"to": "Shown", "conditions": [{"parameter": "Show"}]}]}]}})";

class ScreenFileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Asset keys now resolve to files below dataDir, which is where Write puts them.
        Application::SetAssetsDirectory(dataDir / "Assets");
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The directory is a global setting, so it is reset to keep the next test from inheriting
        // this one's folder.
        Application::SetAssetsDirectory({});
    }
    // Stores the bytes under the file that belongs to an asset key. Missing folders are made
    // first, since a file stream doesn't create them. The temporary stream closes at the end of
    // its statement, so the file is complete when a load follows.
    void Write(const std::string& key, const std::string& bytes) {
        std::filesystem::path file = AssetKeys::FileOf(key);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

TEST_F(ScreenFileTest, ADialogPrefabBuildsItsScreenWithEveryField) {
    // The prefab's animator names this controller by its key, so both files are in place before
    // the load.
    Write("Assets/UI/Dialog.asset", kController);
    Write("Assets/UI/UIResult.prefab", kDialogPrefab);
    auto dialog = AssetStore::LoadNow<PrefabAsset>("Assets/UI/UIResult.prefab")->Instantiate();

    auto canvas = dialog->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    // Enum fields are plain numbers in the file: space 1 reads as ScreenCamera, fill 1 as
    // Horizontal and alignment 4 as Middle.
    EXPECT_EQ(canvas->Space(), CanvasSpace::ScreenCamera);
    EXPECT_EQ(canvas->PlaneDistance(), 15);
    EXPECT_EQ(canvas->SortingOrder(), 101);
    EXPECT_EQ(dialog->GetComponent<ResolutionScaler>()->Match(), 1);

    Ref<SceneObject> window = dialog->Find("Window");
    auto image = window->GetComponent<ScreenImage>();
    EXPECT_EQ(image->GetColor(), Color::FromHex("#FFCC00"));
    EXPECT_EQ(image->CornerRadius(), 24);
    EXPECT_EQ(image->Fill(), ImageFill::Horizontal);
    // The window is stretched over 1080 x 1920 and made 100 narrower and 400 lower around its
    // middle. Its left edge is then at 100 / 2 = 50 and its top at 1920 - 200 = 1720. Corner 0 is
    // the bottom left and corner 2 the top right.
    auto corners = window->GetComponent<LayoutRect>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 50, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1720, 1e-3f);

    auto title = dialog->Find("Window/Title")->GetComponent<ScreenText>();
    EXPECT_EQ(title->Text(), "Level cleared");
    EXPECT_EQ(title->Alignment(), TextAlignment::Middle);
    EXPECT_FALSE(title->IsPointerTarget());
    // Anchor and pivot both sit at the top, so the offset of -40 counts from the window's top
    // edge: 1720 - 40 = 1680.
    auto titleCorners = title->Rect()->WorldCorners();
    EXPECT_NEAR(titleCorners[2].y, 1680, 1e-3f);

    auto next = dialog->Find("Window/Next");
    auto button = next->GetComponent<ScreenButton>();
    // The file gives the path of an object, while the field holds a component. Comparing the
    // pointers proves that it became the image on that very object.
    EXPECT_EQ(button->TargetGraphic().Get(), next->GetComponent<ScreenImage>().Get());
    EXPECT_EQ(button->Colors().Pressed, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(button->Colors().FadeDuration, 0.05f);

    auto gauge = dialog->Find("Window/Gauge")->GetComponent<ScreenSlider>();
    EXPECT_EQ(gauge->Value(), 1);
    // The slider moves the fill's right anchor: value 1 of 4 gives 0.25. The file gives no
    // minimum, so this also relies on a default of 0.
    EXPECT_EQ(gauge->FillRect()->AnchorMax().x, 0.25f);

    // The animator starts in its default state from the controller file and answers its triggers.
    auto animator = dialog->GetComponent<StateAnimator>();
    ASSERT_TRUE(animator->Controller());
    EXPECT_TRUE(animator->IsInState("Hidden"));
    auto group = dialog->GetComponent<CanvasGroup>();
    EXPECT_FALSE(group->BlocksPointer());
    animator->SetTrigger("Show");
    // A step of zero time is enough to take the transition and apply the clip's keys at time 0, so
    // blocking is on at once.
    animator->Update(0);
    EXPECT_TRUE(animator->IsInState("Shown"));
    EXPECT_TRUE(group->BlocksPointer());
}

// The rectangle is compared as a whole object, so an added or missing field fails the test. For
// the text and the canvas only the named fields are looked up, and their other fields may change
// freely.
TEST_F(ScreenFileTest, ScreenComponentsWriteTheirFieldsBackAsRead) {
    auto canvas = UiTest::MakeCanvas("Canvas", 7, CanvasSpace::World);
    auto rect = UiTest::MakeRect("Panel", canvas->Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {3, -4}, {-20, 90}});
    auto text = rect->Object().AddComponent<ScreenText>();
    text->SetText("0/3");
    text->SetWrap(false);

    FieldContext context;
    Json written = Fields::Write(Fields::Of(*rect), context);
    EXPECT_EQ(written, Json::parse(R"({"_anchorMin": [0, 1], "_anchorMax": [1, 1], "_pivot": [0.5, 1],
                                       "_anchoredPosition": [3, -4], "_sizeDelta": [-20, 90]})"));
    Json textFields = Fields::Write(Fields::Of(*text), context);
    EXPECT_EQ(textFields["_text"], "0/3");
    EXPECT_EQ(textFields["_bWrap"], false);
    EXPECT_EQ(Fields::Write(Fields::Of(*canvas), context)["_sortingOrder"], 7);
}

TEST_F(ScreenFileTest, ABrokenControllerFileFailsItsLoadNamingTheKey) {
    // The controller has a state that plays "Missing" but no clips at all, so the reference can't
    // be resolved.
    Write("Assets/UI/Broken.asset", R"({"type": "Engine.AnimationController", "fields": {
        "layers": [{"states": [{"name": "A", "clip": "Missing"}]}]}})");
    // Caught by hand because the key and the problem text are both examined. An exception of
    // another type is not caught here and fails the test.
    try {
        AssetStore::LoadNow("Assets/UI/Broken.asset");
        FAIL() << "no error";
    } catch (const AssetLoadError& e) {
        EXPECT_EQ(e.Key(), "Assets/UI/Broken.asset");
        EXPECT_NE(e.Problem().find("plays the clip \"Missing\", which does not exist"), std::string::npos) << e.what();
    }
}

}  // namespace
