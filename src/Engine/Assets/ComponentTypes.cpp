/*
 * Turns the type names found in files into new components, and C++ types back into those names.
 * Register fills both lookups, and only while Runtime reports that registration is running; it
 * checks the name and the type first, so a rejected call changes neither. A lookup by type answers
 * with an empty name when it finds nothing, whereas Create throws for a name it doesn't know.
 */
#include "Engine/Assets/ComponentTypes.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "Engine/Runtime.h"
#include "Engine/SceneComponent.h"

namespace Engine {
namespace {

struct Registry {
    std::map<std::string, ComponentTypes::Factory, std::less<>> ByName;
    // Points at the keys of ByName, which never move.
    std::unordered_map<std::type_index, std::string_view> NameByType;
};

// Filled by the layers' registration calls.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentTypes::Register(std::string name, const std::type_info& type, Factory factory) {
    auto& r = R();
    if (!Runtime::IsRegistering())
        throw std::logic_error("The component type " + name +
                               " is registered outside a layer's registration call (Engine::RuntimeLayer)");
    if (name.empty()) throw std::invalid_argument("A component type needs a name");
    if (r.ByName.contains(name)) throw std::invalid_argument("The component type " + name + " is registered twice");
    if (r.NameByType.contains(type))
        throw std::invalid_argument("A component class is registered both as " + std::string(r.NameByType[type]) +
                                    " and as " + name);
    // The key must be in ByName before its view is stored, since `name` is moved away here and the
    // view has to refer to the text the map owns.
    auto it = r.ByName.emplace(std::move(name), std::move(factory)).first;
    r.NameByType.emplace(type, it->first);
}

bool ComponentTypes::IsRegistered(std::string_view name) { return R().ByName.find(name) != R().ByName.end(); }

std::unique_ptr<SceneComponent> ComponentTypes::Create(std::string_view name) {
    auto it = R().ByName.find(name);
    if (it == R().ByName.end()) throw std::invalid_argument("Unknown component type " + std::string(name));
    return it->second();
}

std::string_view ComponentTypes::NameOf(const std::type_info& type) {
    auto& byType = R().NameByType;
    auto it = byType.find(type);
    return it == byType.end() ? std::string_view() : it->second;
}

std::string_view ComponentTypes::NameOf(const SceneComponent& component) {
    // typeid on a reference gives the class of the actual object, so a component held as
    // SceneComponent is found under its derived class.
    std::string_view name = NameOf(typeid(component));
    return name.empty() ? component.TypeName() : name;
}

std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> out;
    for (auto& [name, factory] : R().ByName) out.push_back(name);
    return out;
}

}  // namespace Engine
