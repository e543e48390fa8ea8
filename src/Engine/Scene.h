/*
 * Declares a scene as the sole owner of its root objects, giving outside callers Ref handles while
 * the unique_ptrs stay inside.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/SceneObject.h"

namespace Engine {

// A loaded scene: its root objects, in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws too.
    Ref<SceneObject> Root(int index) const { return Ref<SceneObject>(_roots.at(index).get()); }
    std::vector<Ref<SceneObject>> RootObjects() const;
    // A root object by name, or a path "root/child/...".
    Ref<SceneObject> Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    void AdoptRoot(std::unique_ptr<SceneObject> obj);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* obj);
    int RootIndex(const SceneObject* obj) const;

    std::string _name;
    int _buildIndex;
    // Releasing a root shifts the later ones down, so an index is no lasting identity.
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Engine
