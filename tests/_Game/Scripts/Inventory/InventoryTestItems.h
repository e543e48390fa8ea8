#pragma once

// Board items built in code the way the item templates build them, and a stepper that runs the physics step of
// the level flow (simulate, then the items' probes) for tests of the board.

#include <string>
#include <vector>

#include "Engine/Fields.h"
#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Inventory/InventoryModel.h"
#include "_Game/Scripts/Inventory/InventoryWidth.h"

namespace BoardTest {

// An item as a template makes it: Inventory on the root with its width, a model child with the collider on the
// layer "Inventory" that covers the probe's height band, a little narrower than the item and less than a row
// deep. Turned to face the front of the shelf.
inline Engine::Ref<Game::Inventory> MakeItem(const std::string& name, Game::InventoryWidth width,
                                             Engine::Vector3 position = {0, 0, 0},
                                             Engine::SceneObject* parent = nullptr) {
    auto root = Engine::SceneObject::Create(name, parent);
    root->SetLayer(Engine::Layers::NameToLayer("Inventory"));
    root->SetPosition(position);
    root->SetEulerAngles({0, 180, 0});
    auto item = root->AddComponent<Game::Inventory>();
    Engine::Fields::Set(Engine::Fields::Of(*item), "_inventoryWidth", Engine::Json(static_cast<int>(width)));

    auto model = Engine::SceneObject::Create("Model", root.Get());
    model->SetLayer(Engine::Layers::NameToLayer("Inventory"));
    model->SetLocalPosition({0, 0.1f, 0});
    auto look = model->AddComponent<Game::InventoryModel>();
    look->SetMaterials(
        Engine::Asset::Make<Engine::MaterialAsset>("", Engine::Material::Lit({0.9f, 0.2f, 0.2f, 1})),
        Engine::Asset::Make<Engine::MaterialAsset>("", Engine::Material::Lit({0.9f, 0.2f, 0.2f, 1}).Dimmed()));
    for (int part = 0; part < 2; ++part) {
        auto shape = Engine::SceneObject::Create("Part" + std::to_string(part), model.Get());
        shape->AddComponent<Engine::ShapeRenderer>()->SetShape(Engine::MeshShape::Box({item->Width(), 0.2f, 0.2f}));
    }
    auto collider = model->AddComponent<Engine::Collider>();
    collider->SetSize({item->Width() - 0.02f, 0.2f, 0.3f});
    return item;
}

// The level flow's physics step: simulate, then every item probes.
class BoardStepper : public Engine::SceneComponent {
public:
    std::vector<Engine::Ref<Game::Inventory>> Items;

protected:
    void OnPhysicsStep() override {
        Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
        for (auto& item : Items)
            if (item) item->MyFixedUpdate(Engine::Time::FixedStep);
    }
};

// Whether every shape of the item shows its lit material (and none the dimmed one).
inline bool IsLit(Game::Inventory& item) {
    auto model = item.Model();
    bool lit = !model->MeshRenderers().empty();
    for (auto& renderer : model->MeshRenderers()) lit = lit && renderer->GetMaterial() == model->MaterialOn();
    return lit;
}
inline bool IsDimmed(Game::Inventory& item) {
    auto model = item.Model();
    bool dimmed = !model->MeshRenderers().empty();
    for (auto& renderer : model->MeshRenderers()) dimmed = dimmed && renderer->GetMaterial() == model->MaterialOff();
    return dimmed;
}

inline Engine::Ref<BoardStepper> MakeStepper(std::vector<Engine::Ref<Game::Inventory>> items) {
    auto stepper = Engine::SceneObject::Create("Stepper")->AddComponent<BoardStepper>();
    stepper->Items = std::move(items);
    return stepper;
}

}  // namespace BoardTest
