#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/SceneComponent.h"

namespace Engine {

// The component types that scene and prefab files may name, by their dotted type name ("Game.Inventory"), with
// the factory that makes an empty one. Each layer registers its types in its one registration call (its
// RuntimeLayer), one line per type:
//     Engine::ComponentTypes::Add<Game::Inventory>("Game.Inventory");
class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<SceneComponent>()>;

    // Registering a name twice, or one C++ type under two names, is a programming error and throws.
    static void Register(std::string name, const std::type_info& type, Factory factory);
    // Registers T, made empty by its default constructor.
    // Registers T, made empty by its default constructor; also describes its class (ComponentClass) up front.
    template <class T>
    static void Add(std::string name) {
        Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        ComponentClass::Of<T>();
    }
    static bool IsRegistered(std::string_view name);
    // A new component of the named type; throws std::invalid_argument naming the type when it is unknown.
    static std::unique_ptr<SceneComponent> Create(std::string_view name);
    // The registered name of a C++ type (of the most derived type for a component); empty when unregistered.
    static std::string_view NameOf(const std::type_info& type);
    static std::string_view NameOf(const SceneComponent& component);
    // Every registered name, sorted (the debug panel lists them).
    static std::vector<std::string> Names();
};

}  // namespace Engine
