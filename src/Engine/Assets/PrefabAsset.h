#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"

namespace Engine {

// A prefab or scene file, loaded: its top objects as templates that live outside every scene (their components
// get no callbacks and no scene-wide search finds them). Game code copies a template into a scene with
// Instantiate; the templates go when the last pointer to the asset goes, and handles to them then read empty.
class PrefabAsset : public Asset {
public:
    PrefabAsset() = default;
    explicit PrefabAsset(bool isScene) : _isScene(isScene) {}
    ~PrefabAsset() override;

    std::string KindName() const override { return _isScene ? "scene" : "prefab"; }
    bool IsScene() const { return _isScene; }

    // The top objects of the file: one for a prefab, any number for a scene file.
    int RootCount() const { return static_cast<int>(_roots.size()); }
    Ref<SceneObject> Root(int index = 0) const { return Ref<SceneObject>(_roots.at(static_cast<size_t>(index)).get()); }
    std::vector<SceneObject*> Roots() const;
    // An object by its path in the file ("Apple/Model"; see docs/content.md); null when there is none.
    Ref<SceneObject> Find(std::string_view path) const;

    // A copy of the (first) top object under `parent`, or at the root of the active scene.
    Ref<SceneObject> Instantiate(SceneObject* parent = nullptr) const;
    Ref<SceneObject> Instantiate(const Ref<SceneObject>& parent) const { return Instantiate(parent.Get()); }

    // Takes over the top objects (the loader, or code that builds a template).
    void AdoptRoot(std::unique_ptr<SceneObject> root);

private:
    bool _isScene = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Engine
