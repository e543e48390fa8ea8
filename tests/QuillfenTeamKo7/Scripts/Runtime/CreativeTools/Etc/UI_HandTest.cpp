// The recording hand: where it stands for a mouse position, when it shows, and which picture it shows.

#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Hand.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Input.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Screen.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

using namespace Engine;

namespace {

class UI_HandTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Application::SetAssetsDirectory(dataDir / "Assets");
        for (const char* name : {"Off", "Tap", "Swipe"}) {
            const auto file = AssetKeys::FileOf(std::string("Assets/Test/Hand") + name + ".png");
            std::filesystem::create_directories(file.parent_path());
            ASSERT_TRUE(ImageFile::WritePng(Image(4, 4, Rgba8{255, 255, 255, 255}), file.string()));
        }
    }
    void TearDown() override {
        hand.Reset();
        prefab.reset();
        KitTest::TearDown();
        Application::SetAssetsDirectory({});
    }

    // A canvas rectangle of `canvasSize` holding the hand (its own local z `z`) and the hand's image.
    void Make(Vector2 canvasSize, float z = 0) {
        // A key of its own for every hand, as a loaded prefab stays what it was while it lives.
        const std::string key = fmt::format("Assets/Test/Hand{0}.prefab", made++);
        const auto file = AssetKeys::FileOf(key);
        std::ofstream(file, std::ios::binary) << fmt::format(
            R"({{"objects":[{{"name":"Canvas","components":[{{"type":"Engine.LayoutRect","fields":{{"_sizeDelta":[{0},{1}]}}}}],
                "children":[{{"name":"Hand","position":[0,0,{2}],"components":[{{"type":"UI_Hand","fields":{{
                  "_canvasRect":"Canvas","_handImage":"Canvas/Hand/Image","_handOffSprite":"Assets/Test/HandOff.png",
                  "_handTapSprite":"Assets/Test/HandTap.png","_handSwipeSprite":"Assets/Test/HandSwipe.png"}}}}],
                  "children":[{{"name":"Image","position":[0,0,{2}],"components":[{{"type":"Engine.LayoutRect"}},
                    {{"type":"Engine.ScreenImage"}}]}}]}}]}}]}})",
            canvasSize.x, canvasSize.y, z);
        prefab = AssetStore::LoadNow<PrefabAsset>(key);
        hand = prefab->Instantiate()->Find("Hand")->GetComponent<UI_Hand>();
        ASSERT_TRUE(hand);
    }
    Vector3 ImagePosition() const { return hand->HandImage()->Transform().LocalPosition(); }

    std::shared_ptr<PrefabAsset> prefab;
    Ref<UI_Hand> hand;
    int made = 0;
};

// The canvas's width over the screen's width scales both axes, whatever the heights are.
TEST_F(UI_HandTest, FollowsTheMouseInCanvasUnits) {
    struct Case {
        Vector2 screen, canvas, mouse;
        Vector3 at;
    };
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, {100, 200}, {200 - 540, 400 - 960, 3}},
        {{540, 960}, {1080, 1920}, {270, 480}, {0, 0, 3}},
        {{1080, 1920}, {1080, 2400}, {0, 0}, {-540, -1200, 3}},
        {{1080, 1920}, {540, 960}, {1080, 1920}, {270, 480, 3}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Make(c.canvas, 3);
        Input::PointerMove(c.mouse);
        Step();
        const Vector3 at = ImagePosition();
        EXPECT_NEAR(at.x, c.at.x, 1e-3f) << Math::ToString(c.mouse);
        EXPECT_NEAR(at.y, c.at.y, 1e-3f) << Math::ToString(c.mouse);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
    }
}

// Shown only while a Shift key is held; the picture follows the buttons (the left one wins when both are held),
// also while the hand is hidden.
TEST_F(UI_HandTest, ShiftShowsItAndTheButtonsPickThePicture) {
    Make({1080, 1920});
    struct Case {
        KeyCode shift;
        bool left, right;
        bool bShown;
        const Sprite& (UI_Hand::*picture)() const;
    };
    const Case cases[] = {
        {KeyCode::None, false, false, false, &UI_Hand::HandOffSprite},
        {KeyCode::LeftShift, false, false, true, &UI_Hand::HandOffSprite},
        {KeyCode::RightShift, false, true, true, &UI_Hand::HandTapSprite},
        {KeyCode::LeftShift, true, false, true, &UI_Hand::HandSwipeSprite},
        {KeyCode::RightShift, true, true, true, &UI_Hand::HandSwipeSprite},
        {KeyCode::None, false, true, false, &UI_Hand::HandTapSprite},
        {KeyCode::None, true, false, false, &UI_Hand::HandSwipeSprite},
    };
    int row = 0;
    for (const Case& c : cases) {
        Input::Reset();
        if (c.shift != KeyCode::None) Input::KeyDown(c.shift);
        if (c.left) Input::MouseButtonDown(MouseButton::Left);
        if (c.right) Input::MouseButtonDown(MouseButton::Right);
        Step();
        EXPECT_EQ(hand->HandImage()->Enabled(), c.bShown) << "row " << row;
        EXPECT_EQ(hand->HandImage()->GetSprite(), (hand.Get()->*c.picture)()) << "row " << row;
        ++row;
    }
    EXPECT_NE(hand->HandOffSprite(), hand->HandTapSprite());
    EXPECT_NE(hand->HandTapSprite(), hand->HandSwipeSprite());
}

}  // namespace
