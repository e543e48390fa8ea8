/*
 * Holds the asset classes in two lookups, one from a dotted name to its factory and one from a C++
 * type back to that name. Register tests its conditions before it touches either lookup, so a
 * refused class leaves both unchanged. A name whose factory is empty can still be reported by
 * NameOf, but IsDataType, Create and DataTypeNames treat it as no data type.
 */
#include "Engine/Assets/AssetTypes.h"

#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "Engine/Runtime.h"

namespace Engine {
namespace {

struct Registry {
    std::map<std::string, AssetTypes::Factory, std::less<>> ByName;
    std::unordered_map<std::type_index, std::string_view> NameByType;  // into the keys of ByName
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void AssetTypes::Register(std::string name, const std::type_info& type, Factory factory) {
    auto& r = R();
    if (!Runtime::IsRegistering())
        throw std::logic_error("The asset type " + name +
                               " is registered outside a layer's registration call (Engine::RuntimeLayer)");
    if (name.empty()) throw std::invalid_argument("An asset type needs a name");
    if (r.ByName.contains(name)) throw std::invalid_argument("The asset type " + name + " is registered twice");
    if (r.NameByType.contains(type))
        throw std::invalid_argument("An asset class is registered both as " + std::string(r.NameByType[type]) +
                                    " and as " + name);
    // The stored view is taken from the map's key because `name` has already been moved from, and
    // because a map key keeps its address as other entries arrive.
    auto it = r.ByName.emplace(std::move(name), std::move(factory)).first;
    r.NameByType.emplace(type, it->first);
}

bool AssetTypes::IsDataType(std::string_view name) {
    auto it = R().ByName.find(name);
    return it != R().ByName.end() && it->second;
}

std::unique_ptr<DataAsset> AssetTypes::Create(std::string_view name) {
    auto it = R().ByName.find(name);
    if (it == R().ByName.end() || !it->second)
        throw std::invalid_argument("Unknown data asset type " + std::string(name));
    return it->second();
}

std::string_view AssetTypes::NameOf(const std::type_info& type) {
    auto it = R().NameByType.find(type);
    return it == R().NameByType.end() ? std::string_view() : it->second;
}

std::vector<std::string> AssetTypes::DataTypeNames() {
    std::vector<std::string> out;
    for (auto& [name, factory] : R().ByName)
        if (factory) out.push_back(name);
    return out;
}

}  // namespace Engine
