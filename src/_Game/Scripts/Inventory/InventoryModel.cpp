/*
 * Switches an item's look by putting one of two shared materials on the shape renderers gathered
 * from its object tree.
 */
#include "_Game/Scripts/Inventory/InventoryModel.h"

#include "Engine/Fields.h"

namespace Game {

namespace {}

void InventoryModel::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_materialOn", _materialOn);
    v.Field("_materialOff", _materialOff);
}

// Only stores the pair; the renderers keep what they show until the next ChangeMaterial.
void InventoryModel::SetMaterials(std::shared_ptr<Engine::MaterialAsset> on,
                                  std::shared_ptr<Engine::MaterialAsset> off) {
    _materialOn = std::move(on);
    _materialOff = std::move(off);
}

const std::vector<Engine::Ref<Engine::ShapeRenderer>>& InventoryModel::MeshRenderers() {
    // The flag, not an empty list, marks the search as done, so a model without shapes is not
    // searched again.
    if (!_bGathered) {
        _meshRenderer = Object().GetComponentsInChildren<Engine::ShapeRenderer>(true);
        _bGathered = true;
    }
    return _meshRenderer;
}

void InventoryModel::ChangeMaterial(bool bOn) {
    const std::shared_ptr<Engine::MaterialAsset>& material = bOn ? _materialOn : _materialOff;
    for (const Engine::Ref<Engine::ShapeRenderer>& renderer : MeshRenderers())
        if (renderer) renderer->SetMaterial(material);
}

}  // namespace Game
