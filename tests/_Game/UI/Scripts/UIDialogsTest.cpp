// The result, settings and stock-full dialogs as they ship: their answers, their drawing order, the haptics
// switch, the parked items' copies and the stars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/ScreenPointer.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"
#include "ScreensTestSupport.h"
#include "Services/Haptics/Haptics.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/SaveData/SavaDataInitializer.h"
#include "_Game/Scripts/SaveData/SettingDataSaver.h"
#include "_Game/UI/Scripts/UIResult.h"
#include "_Game/UI/Scripts/UISetting.h"
#include "_Game/UI/Scripts/UIStockFull.h"

namespace {

using Game::UIAppButton;
using Game::UIResult;
using Game::UISetting;
using Game::UIStockFull;

// Opens all three dialogs before the test body and runs one frame, so a test starts with them made
// but not shown. Tests call a dialog through its Instance() and look up its children through the
// root kept here; both reach the same object.
class UIDialogsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Game::SaveData::SavaDataInitializer::Initialize();
        result = Open("UIResult");
        setting = Open("UISetting");
        stockFull = Open("UIStockFull");
        Step();
    }

    // A path that is not there gives an empty Ref. The tests use the result without checking it,
    // so the paths must match the prefabs' child names.
    template <class T>
    static Engine::Ref<T> Find(const Engine::Ref<Engine::SceneObject>& root, const std::string& path) {
        Engine::Ref<Engine::SceneObject> o = root->Find(path);
        return o ? o->GetComponent<T>() : Engine::Ref<T>();
    }
    static int OrderOf(const Engine::Ref<Engine::SceneObject>& dialog) {
        return dialog->GetComponent<Game::UISimpleDialog>()->SortingOrder();
    }
    // The point is the middle of the 540 by 960 screen that the base fixture sets.
    static bool OverScreen() { return Engine::ScreenPointer::IsOverElement({270, 480}); }

    Engine::Ref<Engine::SceneObject> result, setting, stockFull;
};

// The order comes from one counter shared by the dialogs and moves on at each Show: the result
// gets 101, the settings 102, and the result shown again 103. The exact 101 needs the counter to
// start afresh for each test.
TEST_F(UIDialogsTest, EachShowDrawsOverEveryDialogShownBefore) {
    UIResult::Instance()->Show();
    const int first = OrderOf(result);
    EXPECT_EQ(first, 101);
    UISetting::Instance()->Show();
    EXPECT_EQ(OrderOf(setting), first + 1);
    UISetting::Instance()->Hide();
    EXPECT_EQ(OrderOf(setting), first + 1) << "hiding keeps the order";
    UIResult::Instance()->Show();
    EXPECT_EQ(OrderOf(result), first + 2);
}

// The dialogs differ before their first Show: the result and stock-full dialogs read Close, the
// settings dialog None. An answer is read after Hide as well, because hiding must not change it.
TEST_F(UIDialogsTest, ResultsBeforeTheFirstShowWhileShownAndAfterHide) {
    EXPECT_EQ(UIResult::Instance()->Result(), UIResult::ResultType::Close);
    EXPECT_EQ(UISetting::Instance()->Result(), UISetting::ResultType::None);
    EXPECT_EQ(UIStockFull::Instance()->Result(), UIStockFull::ResultType::Close);

    UIResult::Instance()->Show();
    EXPECT_EQ(UIResult::Instance()->Result(), UIResult::ResultType::Show);
    Find<UIAppButton>(result, "SafeArea/Window/NextButton")->Click();
    EXPECT_EQ(UIResult::Instance()->Result(), UIResult::ResultType::Close);
    UIResult::Instance()->Hide();
    EXPECT_EQ(UIResult::Instance()->Result(), UIResult::ResultType::Close);

    struct Press {
        const char* Button;
        UISetting::ResultType Answer;
    };
    for (const Press& p :
         {Press{"ResumeButton", UISetting::ResultType::Resume}, Press{"QuitButton", UISetting::ResultType::Quit},
          Press{"RetryButton", UISetting::ResultType::Retry}, Press{"CloseButton", UISetting::ResultType::Close}}) {
        Step(20);  // past the buttons' interval
        UISetting::Instance()->Show();
        // Show has to clear the answer of the round before: after Resume in the first round, the
        // second must read None again before Quit is pressed.
        EXPECT_EQ(UISetting::Instance()->Result(), UISetting::ResultType::None) << p.Button;
        Find<UIAppButton>(setting, std::string("SafeArea/Window/") + p.Button)->Click();
        UISetting::Instance()->Hide();
        EXPECT_EQ(UISetting::Instance()->Result(), p.Answer) << p.Button;
    }
}

TEST_F(UIDialogsTest, TheResultAndStockFullDialogsAddToTheirButtonsHandlers) {
    // Each dialog wires one handler to each of its buttons when it is made.
    for (const char* path : {"SafeArea/Window/ResumeButton", "SafeArea/Window/QuitButton",
                             "SafeArea/Window/CloseButton", "SafeArea/Window/RetryButton"})
        EXPECT_EQ(Find<UIAppButton>(setting, path)->OnClickWithInterval.Count(), 1u) << path;
    for (const char* path : {"SafeArea/Window/ExpandButton", "SafeArea/Window/RetryButton"})
        EXPECT_EQ(Find<UIAppButton>(stockFull, path)->OnClickWithInterval.Count(), 1u) << path;
    // A handler of someone else on the same button runs beside the dialog's.
    int others = 0;
    auto next = Find<UIAppButton>(result, "SafeArea/Window/NextButton");
    // One click must reach both handlers: the count goes to 1 here and the dialog's own handler
    // turns Show into Close.
    next->OnClickWithInterval.Add([&] { ++others; });
    UIResult::Instance()->Show();
    next->Click();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(UIResult::Instance()->Result(), UIResult::ResultType::Close);
}

TEST_F(UIDialogsTest, OpeningTheSettingsAppliesAndSavesTheStoredHapticsSwitch) {
    auto& saver = Game::SaveData::SettingDataSaver::Instance();
    saver.Data().Haptics = false;
    // The live switch is set opposite to the stored one, so the false read after Show can only
    // come from the stored value being applied.
    Services::Haptics::Haptics::SetHapticsActive(true);
    // Changing the data in memory writes nothing, so the record found further down must come from
    // opening the dialog.
    EXPECT_FALSE(saver.Exists());
    UISetting::Instance()->Show();
    EXPECT_FALSE(Services::Haptics::Haptics::HapticsActive());
    EXPECT_TRUE(saver.Exists()) << "the record is written even though nothing changed";
    auto toggle = Find<Game::UIToggle>(setting, "SafeArea/Window/HapticRow/HapticToggle");
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(setting->Find("SafeArea/Window/HapticRow/HapticToggle/On")->ActiveSelf());
    EXPECT_TRUE(setting->Find("SafeArea/Window/HapticRow/HapticToggle/Off")->ActiveSelf());
    // A tap flips it on, applies it and saves it.
    Find<UIAppButton>(setting, "SafeArea/Window/HapticRow/HapticToggle")->Click();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(Services::Haptics::Haptics::HapticsActive());
    // Dropping the instance discards the data held in memory, so the next line checks what a new
    // saver starts with rather than the value the tap just set.
    Game::SaveData::SettingDataSaver::ResetInstance();
    EXPECT_TRUE(Game::SaveData::SettingDataSaver::Instance().Data().Haptics);
}

// Preloads all seven kinds first, because Show takes its copies from the loader at once and throws
// for a kind that is not there.
class StockFullTest : public UIDialogsTest {
protected:
    void SetUp() override {
        UIDialogsTest::SetUp();
        auto preload = loader.Preload(Kinds(7), {});
        // Loading gets at most ten frames, so a stuck preload fails the assertion below instead of
        // hanging. A fatal failure in SetUp also makes gtest skip the test body.
        for (int i = 0; i < 10 && !preload.IsDone(); ++i) Step();
        ASSERT_TRUE(preload.IsDone());
        preload.Result();
    }
    // Gives the first `count` kinds of a fixed list, so Kinds(2) is Milk and Apple. Keep count at
    // 7 or less: a larger one would pad the list with default-made kinds.
    static std::vector<Game::InventoryType> Kinds(size_t count) {
        std::vector<Game::InventoryType> all = {Game::InventoryType("Milk"),  Game::InventoryType("Apple"),
                                                Game::InventoryType("Juice"), Game::InventoryType("Cake"),
                                                Game::InventoryType("Soda"),  Game::InventoryType("Tea"),
                                                Game::InventoryType("Jam")};
        all.resize(count);
        return all;
    }
    Engine::Ref<Engine::SceneObject> Slot(int i) const {
        return stockFull->Find("SafeArea/Window/Slots/Slot" + std::to_string(i));
    }
    Engine::Ref<Engine::SceneObject> Expand() const { return stockFull->Find("SafeArea/Window/ExpandButton"); }

    Game::InventoryLoader loader;
};

TEST_F(StockFullTest, FiveParkedKindsFillFivePlacesAndOfferTheExpansion) {
    auto dialog = UIStockFull::Instance();
    dialog->Show(loader, Kinds(5));
    EXPECT_EQ(dialog->Result(), UIStockFull::ResultType::Show);
    ASSERT_EQ(dialog->Inventories().size(), 5u);
    // With five kinds, Slot0 to Slot4 are on and Slot5 and Slot6 off.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Slot(i)->ActiveSelf(), i < 5) << i;
    EXPECT_TRUE(Expand()->ActiveSelf());
    const int ui = Engine::Layers::UI;
    for (int i = 0; i < 5; ++i) {
        // Copies keep the order of the kinds passed in, so copy i belongs to kind i and stands in
        // slot i.
        const auto& copy = dialog->Inventories()[static_cast<size_t>(i)];
        EXPECT_EQ(copy->Object().Name(), Kinds(5)[static_cast<size_t>(i)].Name());
        EXPECT_LT(glm::distance(copy->Object().Position(), Slot(i)->Position()), 1e-4f) << i;
        EXPECT_EQ(copy->Object().LocalScale(), Slot(i)->LocalScale()) << i;
        // Inert: on the screen camera's layer all the way down, so the board's tap ray never meets one.
        copy->Object().VisitHierarchy(true, [&](const Engine::SceneObject& o) {
            EXPECT_EQ(o.Layer(), ui) << o.Name();
            return true;
        });
        EXPECT_EQ(copy->CurrentStatus(), Game::Inventory::Status::Shelf) << "a copy is never set up as a board item";
    }
    Find<UIAppButton>(stockFull, "SafeArea/Window/ExpandButton")->Click();
    EXPECT_EQ(dialog->Result(), UIStockFull::ResultType::Expand);

    // The Refs are copied out first because Hide empties the dialog's own list. After one more
    // frame each must read as empty, which shows that the copies were destroyed and not merely
    // forgotten.
    std::vector<Engine::Ref<Game::Inventory>> copies = dialog->Inventories();
    dialog->Hide();
    EXPECT_TRUE(dialog->Inventories().empty());
    Step();
    for (const auto& copy : copies) EXPECT_FALSE(copy);
    EXPECT_EQ(dialog->Result(), UIStockFull::ResultType::Expand);
}

TEST_F(StockFullTest, SevenParkedKindsFillEveryPlaceAndOfferOnlyTheRetry) {
    auto dialog = UIStockFull::Instance();
    dialog->Show(loader, Kinds(7));
    EXPECT_EQ(dialog->Inventories().size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Slot(i)->ActiveSelf()) << i;
    // The expansion is offered for two and five kinds but not for seven, when no place is left.
    EXPECT_FALSE(Expand()->ActiveSelf());
    Find<UIAppButton>(stockFull, "SafeArea/Window/RetryButton")->Click();
    EXPECT_EQ(dialog->Result(), UIStockFull::ResultType::Retry);
    dialog->Hide();
    // Shown again with fewer kinds, the places and the expansion come back as they should.
    Step(20);
    // Slot2 to Slot6 were on in the round before, so Show must switch places off as well as on.
    dialog->Show(loader, Kinds(2));
    EXPECT_EQ(dialog->Inventories().size(), 2u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Slot(i)->ActiveSelf(), i < 2) << i;
    EXPECT_TRUE(Expand()->ActiveSelf());
}

TEST_F(StockFullTest, AKindTheLoaderLacksFailsWithTheDialogAlreadyOpen) {
    auto dialog = UIStockFull::Instance();
    // Kinds are copied in order: Milk succeeds, then Pear, which was never preloaded, throws. The
    // dialog was marked as shown before the copying began, so it stays open with one copy, and the
    // caller has to hide it.
    EXPECT_THROW(dialog->Show(loader, {Game::InventoryType("Milk"), Game::InventoryType("Pear")}), std::runtime_error);
    EXPECT_EQ(dialog->Result(), UIStockFull::ResultType::Show);
    EXPECT_EQ(dialog->Inventories().size(), 1u);
    dialog->Hide();
}

TEST_F(UIDialogsTest, StarsPlayOverTheResultDialogHalfASecondAfterItOpens) {
    // At 1/64 s a frame, half a second is 32 frames. The checks fall at 31 frames (0.484 s) and 33
    // (0.516 s), one on either side, so they do not depend on what happens in frame 32 itself.
    driver.SetFrameTime(1.0 / 64.0);
    auto star = Find<Engine::ParticleEffect>(result, "SafeArea/Window/StarParticle");
    // An inactive effect in the dialog is raised too.
    auto extra = Engine::SceneObject::Create("Sparkle", result->Find("SafeArea/Window"));
    auto sparkle = extra->AddComponent<Engine::ParticleEffect>();
    extra->SetActive(false);
    UIResult::Instance()->Show();
    // Read after Show, which gives the dialog a new order. The effects belong one above it, so a
    // dialog at 101 has its stars at 102.
    const int order = OrderOf(result);
    Step(31);  // 0.484 s
    EXPECT_FALSE(star->IsPlaying());
    // Raising the effects is part of what happens after the wait, so the order must not have
    // changed yet.
    EXPECT_NE(sparkle->SortingOrder(), order + 1);
    Step(2);
    EXPECT_TRUE(star->IsPlaying());
    EXPECT_EQ(star->SortingOrder(), order + 1);
    EXPECT_EQ(sparkle->SortingOrder(), order + 1);
}

TEST_F(UIDialogsTest, LeavingTheSceneDuringTheStarWaitEndsItQuietly) {
    UIResult::Instance()->Show();
    Step(5);
    // Destroys the dialog while its star wait is still pending. The frames that follow give the
    // wait time to run out, and it must end without logging an error or exception for the missing
    // dialog.
    result->Destroy();
    Step(60);
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Exception).empty());
}

TEST_F(UIDialogsTest, AHiddenDialogLetsTapsThroughAndTheBackKeyAnswersNothing) {
    // All three dialogs are in the scene already, so this also shows that one not yet shown blocks
    // no taps.
    EXPECT_FALSE(OverScreen());
    UIResult::Instance()->Show();
    Step();
    EXPECT_TRUE(OverScreen());
    int back = 0;
    auto simple = result->GetComponent<Game::UISimpleDialog>();
    simple->OnBackClicked = [&] { ++back; };
    Engine::Input::KeyDown(Engine::KeyCode::Escape);
    Step();
    Engine::Input::KeyUp(Engine::KeyCode::Escape);
    // The key only calls the handler: the dialog stays open and its result stays Show, so closing
    // on back is left to whoever sets OnBackClicked.
    EXPECT_EQ(back, 1);
    EXPECT_EQ(UIResult::Instance()->Result(), UIResult::ResultType::Show);
    EXPECT_TRUE(simple->IsShow());
    UIResult::Instance()->Hide();
    Step();
    EXPECT_FALSE(OverScreen()) << "taps go through from the first frame of the hide";
    // Checked again later, so that nothing still running after the hide makes the dialog catch
    // taps again.
    Step(30);
    EXPECT_FALSE(OverScreen());
    Engine::Input::KeyDown(Engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(back, 1) << "the back key is not heard while hidden";
}

}  // namespace
