// The end card and the fail card as an operator drives them: held keys run their operation again in every frame,
// show runs before hide, and the blur strength reaches the material only when it really changed.

#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/RecordingCard.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Input.h"
#include "Engine/SceneObject.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_EndCard.h"
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/UI_Fail.h"
#include "QuillfenTeamKo7/Support/KitTest.h"

using namespace Engine;
using QuillfenTeamKo7::RecordingCard;
using QuillfenTeamKo7::UI_EndCard;
using QuillfenTeamKo7::UI_Fail;

namespace {

const char* const MaterialKey = "Assets/Test/Blur.asset";
const char* const ControllerKey = "Assets/Test/Card.asset";
// What the material holds before the card writes anything: a value no card would write.
constexpr float Untouched = 5;

// One card kind: its component, the key that shows it, and whether its start clears the blur.
struct CardKind {
    const char* Name;
    const char* Type;
    KeyCode ShowKey;
    bool bStartClearsBlur;
};
const CardKind EndCard{"EndCard", "QuillfenTeamKo7.UI_EndCard", KeyCode::Space, true};
const CardKind FailCard{"Fail", "QuillfenTeamKo7.UI_Fail", KeyCode::F, false};

class RecordingCardTest : public KitTest, public ::testing::WithParamInterface<CardKind> {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Application::SetAssetsDirectory(dataDir / "Assets");
        Write(MaterialKey, R"({"type":"Engine.Material","fields":{"Floats":{"_BlurScale":5}}})");
        Write(ControllerKey, R"({"type":"Engine.AnimationController","fields":{
            "parameters":[{"name":"Show","type":"trigger"},{"name":"Hide","type":"trigger"}],
            "clips":[],"layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle"}]}]}})");
    }
    void TearDown() override {
        card.Reset();
        prefab.reset();
        KitTest::TearDown();
        Application::SetAssetsDirectory({});
    }

    void Write(const std::string& key, const std::string& bytes) {
        const auto file = AssetKeys::FileOf(key);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The card with its canvas (holding the name text), animator and blur material, started with a blur of 2.
    void Make(const CardKind& kind) {
        const std::string name = kind.Name;
        std::string fields = R"("_canvas":")" + name + R"(/Canvas","_blurMaterial":")" + MaterialKey +
                             R"(","_animator":")" + name + R"(","BlurScale":2)";
        if (std::string(kind.Type) == EndCard.Type) fields += R"(,"_appNameText":")" + name + R"(/Canvas/Name")";
        Write("Assets/Test/Card.prefab", R"({"objects":[{"name":")" + name + R"(","components":[
            {"type":"Engine.StateAnimator","fields":{"_controller":")" +
                                             ControllerKey + R"("}},
            {"type":")" + kind.Type + R"(","fields":{)" +
                                             fields + R"(}}],
            "children":[{"name":"Canvas","children":[{"name":"Name","components":[
                {"type":"Engine.LayoutRect"},{"type":"Engine.ScreenText","fields":{"_text":"?"}}]}]}]}]})");
        prefab = AssetStore::LoadNow<PrefabAsset>("Assets/Test/Card.prefab");
        card = prefab->Instantiate()->GetComponent<RecordingCard>();
        ASSERT_TRUE(card);
        Step();
    }

    float MaterialBlur() const { return card->BlurMaterial()->GetFloat(RecordingCard::BlurScaleProperty); }
    std::vector<std::string> Triggers() const { return card->Animator()->TriggersSet(); }
    void Show() {
        if (auto* end = dynamic_cast<UI_EndCard*>(card.Get())) end->Show();
        if (auto* fail = dynamic_cast<UI_Fail*>(card.Get())) fail->Show();
    }

    std::shared_ptr<PrefabAsset> prefab;
    Ref<RecordingCard> card;
};

TEST_P(RecordingCardTest, StartsHiddenAndOnlyTheEndCardDropsItsBlur) {
    Make(GetParam());
    EXPECT_FALSE(card->Canvas()->ActiveSelf());
    EXPECT_FLOAT_EQ(card->BlurScale, GetParam().bStartClearsBlur ? 0.0f : 2.0f);
    // A blur that starts at 0 is never written: the material keeps what it had.
    EXPECT_FLOAT_EQ(MaterialBlur(), GetParam().bStartClearsBlur ? Untouched : 2.0f);
    EXPECT_TRUE(Triggers().empty());
}

// Holding the key keeps showing: the trigger is set again every frame and a canvas hidden meanwhile comes back
// (the fail card's too, which is what makes it visible at all). Escape hides without hiding the canvas.
TEST_P(RecordingCardTest, HeldKeysRunTheirOperationEveryFrame) {
    Make(GetParam());
    Input::KeyDown(GetParam().ShowKey);
    Step(3);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"Show", "Show", "Show"}));
    EXPECT_TRUE(card->Canvas()->ActiveSelf());

    card->Canvas()->SetActive(false);
    Step();
    EXPECT_TRUE(card->Canvas()->ActiveSelf());
    if (auto* end = dynamic_cast<UI_EndCard*>(card.Get())) {
        EXPECT_EQ(end->AppNameText()->Text(), Application::ProductName());
    }

    Input::KeyUp(GetParam().ShowKey);
    Input::KeyDown(KeyCode::Escape);
    card->Animator()->ClearCalls();
    Step(2);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"Hide", "Hide"}));
    EXPECT_TRUE(card->Canvas()->ActiveSelf());
}

TEST_P(RecordingCardTest, BothKeysHeldShowThenHideInTheSameFrame) {
    Make(GetParam());
    Input::KeyDown(KeyCode::Escape);
    Input::KeyDown(GetParam().ShowKey);
    Step();
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"Show", "Hide"}));
}

// The blur goes to the material in the frame after it changed, and only when it changed by more than the
// tolerance; switching the card off drops it to 0, which then goes out like any other change.
TEST_P(RecordingCardTest, BlurReachesTheMaterialOnlyWhenItChanges) {
    Make(GetParam());
    struct Change {
        float To;
        bool bWritten;
    };
    const Change changes[] = {{0.5f, true}, {0.5f + 1e-7f, false}, {0.5f + 1e-4f, true}, {3, true}, {3, false}};
    for (const Change& c : changes) {
        card->BlurMaterial()->SetFloat(RecordingCard::BlurScaleProperty, 9);
        card->BlurScale = c.To;
        Step();
        EXPECT_FLOAT_EQ(MaterialBlur(), c.bWritten ? c.To : 9.0f) << "blur " << c.To;
    }
    card->SetEnabled(false);
    EXPECT_FLOAT_EQ(card->BlurScale, 0);
    card->SetEnabled(true);
    Step();
    EXPECT_FLOAT_EQ(MaterialBlur(), 0);
    EXPECT_FLOAT_EQ(card->WrittenBlurScale(), 0);
}

TEST_P(RecordingCardTest, ShowMakesTheCanvasVisibleAndSetsTheTrigger) {
    Make(GetParam());
    Show();
    EXPECT_TRUE(card->Canvas()->ActiveSelf());
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"Show"}));
}

INSTANTIATE_TEST_SUITE_P(Cards, RecordingCardTest, ::testing::Values(EndCard, FailCard),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RecordingCardApproximately, ToleranceGrowsWithTheValues) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool bSame;
    };
    const Case cases[] = {
        {0, 0, true},          {0, tiny * 7, true},   // below eight of the smallest float
        {0, tiny * 9, false},  {1, 1 + 1e-7f, true},  // a millionth of 1 is the tolerance
        {1, 1 + 2e-6f, false}, {1000, 1000.0005f, true}, {1000, 1000.002f, false}, {-2, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordingCard::Approximately(c.a, c.b), c.bSame) << c.a << " vs " << c.b;
        EXPECT_EQ(RecordingCard::Approximately(c.b, c.a), c.bSame) << c.b << " vs " << c.a;
    }
}

}  // namespace
