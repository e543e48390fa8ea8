#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/Assets/DataAsset.h"

namespace Engine {

// The asset classes by their dotted names: data-asset types that files may name in their "type" (row layouts,
// animator controllers, materials: "Game.Shelf.Layout"), with the factory that makes an empty one, and the names
// of the other asset classes for messages. A type registers itself with one line in its own .cpp:
//     static const Engine::AssetType<Game::Shelf::Layout> s_type("Game.Shelf.Layout");
class AssetTypes {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    // A factory makes a data-asset type loadable; without one the name is only known. Registering a name twice,
    // or one class under two names, throws.
    static void Register(std::string name, const std::type_info& type, Factory factory = {});
    static bool IsDataType(std::string_view name);
    // A new data asset of the named type; throws std::invalid_argument naming the type when it is unknown.
    static std::unique_ptr<DataAsset> Create(std::string_view name);
    // The registered name of a class; empty when unregistered.
    static std::string_view NameOf(const std::type_info& type);
    // Every data-asset type, sorted.
    static std::vector<std::string> DataTypeNames();
};

// Registers T from a static initializer (see AssetTypes).
template <class T>
struct AssetType {
    explicit AssetType(std::string name) {
        if constexpr (std::derived_from<T, DataAsset> && std::default_initializable<T> && !std::is_abstract_v<T>) {
            AssetTypes::Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        } else {
            AssetTypes::Register(std::move(name), typeid(T));
        }
    }
};

}  // namespace Engine
