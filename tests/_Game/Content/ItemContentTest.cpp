// The item catalogue: every kind of the item master has a model that the board can use, looks like itself, dims
// behind other items and shakes when refused.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Application.h"
#include "Engine/Assets/Instantiator.h"
#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/ShapeRenderer.h"
#include "GameContent.h"
#include "_Game/Scripts/Inventory/InventoryModel.h"

using namespace GameContent;
using Engine::Color;
using Engine::Ref;
using Engine::Vector3;
using Game::Inventory;
using Game::InventoryType;

namespace {

float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
float Saturation(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo;
}
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

class ItemContentTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        LoadMaster();
        for (int32_t id = 1;; ++id) {
            try {
                types.push_back(Game::InventoryMaster::GetInventoryType(id));
            } catch (const std::out_of_range&) {
                break;
            }
        }
        auto preload = inventoryLoader.Preload(types, {});
        RunUntilDone(preload);
        preload.Result();
    }
    std::vector<InventoryType> types;
};

}  // namespace

TEST_F(ItemContentTest, SixteenKindsFourOfEachWidth) {
    std::map<Game::InventoryWidth, int> perWidth;
    for (const InventoryType& type : types) {
        Ref<Inventory> prefab = inventoryLoader.GetInventoryTemplate(type);
        EXPECT_EQ(prefab->Object().Name(), type.Name());
        ++perWidth[prefab->InventoryWidth()];
    }
    using W = Game::InventoryWidth;
    for (W width : {W::W20, W::W30, W::W40, W::W60}) EXPECT_GE(perWidth[width], 4) << Game::InventoryWidthName(width);
    EXPECT_EQ(perWidth.size(), 4u) << "a width outside the four";
}

// The probe looks 0.05 to 0.15 above the item's foot, one row (0.4) ahead, as wide as the item: each collider
// must show there, stay inside the item's own place and less than a row deep.
TEST_F(ItemContentTest, CollidersAreShapedForTheProbe) {
    for (const InventoryType& type : types) {
        SCOPED_TRACE(type.Name());
        Ref<Inventory> item = Engine::Instantiator::Instantiate(*inventoryLoader.GetInventoryTemplate(type), nullptr);
        const auto colliders = item->Object().GetComponentsInChildren<Engine::Collider>(true);
        ASSERT_FALSE(colliders.empty());
        for (const auto& collider : colliders) {
            EXPECT_EQ(collider->Object().Layer(), Engine::Layers::NameToLayer("Inventory"));
            EXPECT_TRUE(collider->GetComponentInParent<Inventory>(true) == item);
            const Engine::OrientedBox box = collider->WorldBox();
            const Vector3 half = box.AlignedHalfExtents();
            EXPECT_LE(box.Centre.y - half.y, 0.05f);
            EXPECT_GE(box.Centre.y + half.y, 0.15f);
            EXPECT_LT(2 * half.x, item->Width());
            EXPECT_LE(std::abs(box.Centre.x) + half.x, item->Width() / 2);
            EXPECT_LT(2 * half.z, 0.4f);
        }
        item->Object().DestroyImmediate();
    }
}

// Lit at the front, darker and greyer behind another item; within one width every kind has a colour of its own.
TEST_F(ItemContentTest, ModelsHaveALitAndADimmedLookOfTheirOwn) {
    std::map<Game::InventoryWidth, std::vector<std::pair<std::string, Color>>> colours;
    for (const InventoryType& type : types) {
        SCOPED_TRACE(type.Name());
        Ref<Inventory> item = Engine::Instantiator::Instantiate(*inventoryLoader.GetInventoryTemplate(type), nullptr);
        Ref<Game::InventoryModel> model = item->Model();
        ASSERT_TRUE(model);
        ASSERT_TRUE(model->MaterialOn() && model->MaterialOff());
        ASSERT_FALSE(model->MeshRenderers().empty());
        const Color on = model->MaterialOn()->Surface().SurfaceColor();
        const Color off = model->MaterialOff()->Surface().SurfaceColor();
        EXPECT_LT(Luminance(off), 0.8f * Luminance(on));
        EXPECT_LE(Saturation(off), Saturation(on));
        for (bool bOn : {false, true}) {
            model->ChangeMaterial(bOn);
            for (const auto& renderer : model->MeshRenderers())
                EXPECT_EQ(renderer->GetMaterial(), bOn ? model->MaterialOn() : model->MaterialOff());
        }
        colours[item->InventoryWidth()].emplace_back(type.Name(), on);
        item->Object().DestroyImmediate();
    }
    for (const auto& [width, kinds] : colours)
        for (size_t i = 0; i < kinds.size(); ++i)
            for (size_t j = i + 1; j < kinds.size(); ++j)
                EXPECT_GT(Distance(kinds[i].second, kinds[j].second), 0.3f)
                    << kinds[i].first << " and " << kinds[j].first << " look alike";
}

// A refused tap sets "Cancel": the model shakes on the spot and comes back to rest; the item itself stays put.
TEST_F(ItemContentTest, ARefusalShakesTheModelAndSettlesBack) {
    for (const InventoryType& type : types) {
        SCOPED_TRACE(type.Name());
        Ref<Inventory> item = Engine::Instantiator::Instantiate(*inventoryLoader.GetInventoryTemplate(type), nullptr);
        item->Transform().SetPosition({0.3f, 0, 0.8f});
        Engine::SceneObject* visual =
            item->Model()->Transform().Parent() == &item->Transform() ? &item->Model()->Transform() : nullptr;
        ASSERT_NE(visual, nullptr);
        const Vector3 rest = visual->LocalPosition();
        Step();
        item->PlayCancel();
        ASSERT_TRUE(item->Animator());
        EXPECT_TRUE(item->Animator()->WasTriggerSet("Cancel"));
        float furthest = 0;
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            furthest = std::max(furthest, glm::length(visual->LocalPosition() - rest));
        }
        EXPECT_GT(furthest, 0.01f);
        Step(30);
        EXPECT_TRUE(Engine::Math::Approximately(visual->LocalPosition(), rest));
        EXPECT_TRUE(Engine::Math::Approximately(visual->LocalEulerAngles(), Vector3(0, 0, 0), 1e-3f));
        EXPECT_EQ(item->Transform().Position(), Vector3(0.3f, 0, 0.8f));
        item->Object().DestroyImmediate();
    }
}

// The goal panels show the pictures the thumbnail tool made of these models: one per kind, square, the item in
// colour on a clear ground.
TEST_F(ItemContentTest, EveryKindHasAThumbnail) {
    for (const InventoryType& type : types) {
        SCOPED_TRACE(type.Name());
        const std::string file =
            (Engine::Application::AssetsDirectory() / "_Game" / "Inventory" / "Thumbnails" / (type.Name() + ".png"))
                .string();
        auto picture = Engine::ImageFile::Load(file);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->Width(), picture->Height());
        EXPECT_EQ(picture->ScreenPixel(0, 0).a, 0);
        const Engine::Rgba8 centre = picture->ScreenPixel(picture->Width() / 2, picture->Height() / 2);
        EXPECT_EQ(centre.a, 255);
    }
}
