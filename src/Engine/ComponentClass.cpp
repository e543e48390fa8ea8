#include "Engine/ComponentClass.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {
namespace {

struct ClassTable {
    std::vector<std::unique_ptr<ComponentClass>> ById;
    std::unordered_map<std::type_index, ComponentClass*> ByType;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

}  // namespace

ComponentClass& ComponentClass::Of(const std::type_info& type) {
    auto& table = Table();
    if (auto it = table.ByType.find(type); it != table.ByType.end()) return *it->second;
    return Describe(type, nullptr, AllCallbacks);
}

ComponentClass& ComponentClass::Describe(const std::type_info& type, Probe probe, unsigned callbacks) {
    auto& table = Table();
    ComponentClass* cls = nullptr;
    if (auto it = table.ByType.find(type); it != table.ByType.end()) {
        cls = it->second;
    } else {
        const int id = static_cast<int>(table.ById.size());
        table.ById.push_back(std::unique_ptr<ComponentClass>(new ComponentClass(id, type)));
        cls = table.ById.back().get();
        table.ByType.emplace(type, cls);
    }
    // Named as a template argument: what the class overrides is known exactly now.
    if (probe) {
        cls->_probe = probe;
        cls->_callbacks = callbacks;
    }
    return *cls;
}

std::ptrdiff_t ComponentClass::Resolve(const ComponentClass& target, SceneComponent* sample) {
    // Whether (and where) a class holds another is the same for all of its objects: ask one, once.
    std::ptrdiff_t offset = NotA;
    if (void* as = target._probe(sample)) offset = reinterpret_cast<char*>(as) - reinterpret_cast<char*>(sample);
    const auto id = static_cast<size_t>(target._id);
    if (_offsets.size() <= id) _offsets.resize(id + 1, Unknown);
    _offsets[id] = offset;
    return offset;
}

}  // namespace Engine
