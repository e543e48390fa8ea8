#include "Engine/ComponentRegistry.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<SceneComponent*>& List() {
    static std::vector<SceneComponent*> list;
    return list;
}
size_t s_removed = 0;
}  // namespace

void ComponentRegistry::Add(SceneComponent* component) {
    component->_registryIndex = List().size();
    List().push_back(component);
}

void ComponentRegistry::Remove(SceneComponent* component) {
    auto& list = List();
    size_t i = component->_registryIndex;
    if (i < list.size() && list[i] == component) {
        list[i] = nullptr;
        ++s_removed;
    }
}

const std::vector<SceneComponent*>& ComponentRegistry::All() { return List(); }

void ComponentRegistry::Compact() {
    if (s_removed == 0) return;
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) list[i]->_registryIndex = i;
    s_removed = 0;
}

void ComponentRegistry::Reset() {
    List().clear();
    s_removed = 0;
}

}  // namespace Engine
