#pragma once

#include <memory>
#include <vector>

#include "Engine/Ref.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/Render/ShapeRenderer.h"
#include "Engine/SceneComponent.h"

namespace Game {

// The visual part of an item: its shapes, shown in the lit material at the front of the shelf and in the dimmed
// one while another item stands before it.
class InventoryModel : public Engine::SceneComponent {
public:
    // Every shape renderer on this object and below it, gathered on first use.
    const std::vector<Engine::Ref<Engine::ShapeRenderer>>& MeshRenderers();
    // The lit material when `bOn`, else the dimmed one, on every gathered renderer.
    void ChangeMaterial(bool bOn);

    const std::shared_ptr<Engine::MaterialAsset>& MaterialOn() const { return _materialOn; }
    const std::shared_ptr<Engine::MaterialAsset>& MaterialOff() const { return _materialOff; }
    void SetMaterials(std::shared_ptr<Engine::MaterialAsset> on, std::shared_ptr<Engine::MaterialAsset> off);

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    std::shared_ptr<Engine::MaterialAsset> _materialOn;
    std::shared_ptr<Engine::MaterialAsset> _materialOff;
    std::vector<Engine::Ref<Engine::ShapeRenderer>> _meshRenderer;
    bool _bGathered = false;
};

}  // namespace Game
