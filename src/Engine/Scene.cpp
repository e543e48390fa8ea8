/*
 * Owns the scene's root objects in order and looks them up by path, with AdoptRoot and ReleaseRoot
 * as the two ends of every move of a root between owners.
 */
#include "Engine/Scene.h"

#include <algorithm>

namespace Engine {

Scene::~Scene() = default;

std::vector<Ref<SceneObject>> Scene::RootObjects() const {
    std::vector<Ref<SceneObject>> out;
    for (auto& r : _roots) out.emplace_back(r.get());
    return out;
}

Ref<SceneObject> Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return Ref<SceneObject>(r.get());
        // Root names may repeat: when the rest of the path fails under one match, the search goes
        // on to the next root of that name. For "a/b" the head is "a" and "b" is looked up below
        // it.
        if (auto found = r->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> obj) {
    obj->_scene = this;
    obj->_parent = nullptr;
    _roots.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* obj) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [obj](auto& p) { return p.get() == obj; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

int Scene::RootIndex(const SceneObject* obj) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == obj) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
