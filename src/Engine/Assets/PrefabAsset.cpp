/*
 * Owns the template trees of a loaded file and lends them out as raw pointers or handles. Trees
 * must be adopted before Find or Instantiate can reach them, and copying is left to Instantiator.
 */
#include "Engine/Assets/PrefabAsset.h"

#include <stdexcept>

#include "Engine/Assets/Instantiator.h"
#include "Engine/Assets/ObjectFile.h"

namespace Engine {

PrefabAsset::~PrefabAsset() {
    // Last objects first, as a scene unloads.
    while (!_roots.empty()) _roots.pop_back();
}

std::vector<SceneObject*> PrefabAsset::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

Ref<SceneObject> PrefabAsset::Find(std::string_view path) const {
    return Ref<SceneObject>(ObjectFile::FindPath(Roots(), path));
}

Ref<SceneObject> PrefabAsset::Instantiate(SceneObject* parent) const {
    // Only the first tree is copied, so a file with three top objects yields one here.
    if (_roots.empty()) throw std::logic_error("The prefab " + Key() + " has no object to instantiate");
    return Instantiator::Instantiate(*_roots.front(), parent);
}

void PrefabAsset::AdoptRoot(std::unique_ptr<SceneObject> root) {
    // Checked before the move, so a refused root never enters the list.
    if (!root || !root->IsDetached() || root->Parent())
        throw std::invalid_argument("A prefab's top object must be a template root (SceneObject::CreateDetached)");
    _roots.push_back(std::move(root));
}

}  // namespace Engine
