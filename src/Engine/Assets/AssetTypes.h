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
// of the other asset classes for messages. Each layer registers its types in its one registration call (its
// RuntimeLayer), one line per type:
//     Engine::AssetTypes::Add<Game::Shelf::Layout>("Game.Shelf.Layout");
class AssetTypes {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    // A factory makes a data-asset type loadable; without one the name is only known. Registering a name twice,
    // or one class under two names, throws.
    static void Register(std::string name, const std::type_info& type, Factory factory = {});
    // Registers T: loadable when it is a data asset that can be made empty, otherwise known by name only.
    template <class T>
    static void Add(std::string name) {
        if constexpr (std::derived_from<T, DataAsset> && std::default_initializable<T> && !std::is_abstract_v<T>) {
            Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        } else {
            Register(std::move(name), typeid(T));
        }
    }
    static bool IsDataType(std::string_view name);
    // A new data asset of the named type; throws std::invalid_argument naming the type when it is unknown.
    static std::unique_ptr<DataAsset> Create(std::string_view name);
    // The registered name of a class; empty when unregistered.
    static std::string_view NameOf(const std::type_info& type);
    // Every data-asset type, sorted.
    static std::vector<std::string> DataTypeNames();
};

}  // namespace Engine
