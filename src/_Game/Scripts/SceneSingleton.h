#pragma once

#include <string>
#include <string_view>

#include "Engine/ComponentRegistry.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scripts/SceneSingletonNotFound.h"

namespace Game {

// Base of the scene components the game reaches from anywhere by type (cameras, screens, overlays). The first
// read finds the component in the loaded scenes, inactive ones included, and later reads use the cached handle
// until its object is destroyed. The deriving class names itself once for the log:
//     class UIHeader : public SceneSingleton<UIHeader> { public: static constexpr std::string_view FullTypeName =
//     "Game.UIHeader"; ... };
template <class T>
class SceneSingleton : public Engine::SceneComponent {
public:
    // What Instance() gives: a handle that tests empty as any other, and that raises SceneSingletonNotFound,
    // naming the type, when it is used through -> or * while empty.
    class Handle : public Engine::Ref<T> {
    public:
        Handle() = default;
        Handle(Engine::Ref<T> ref) : Engine::Ref<T>(std::move(ref)) {}
        T* operator->() const { return Checked(); }
        T& operator*() const { return *Checked(); }

    private:
        T* Checked() const {
            if (T* target = this->Get()) return target;
            throw SceneSingletonNotFound(std::string(T::FullTypeName));
        }
    };

    // The live component, or empty (with an info line naming the type) while no loaded scene holds one.
    static Handle Instance() {
        if (s_instance) return s_instance;
        s_instance = Engine::ComponentRegistry::FindFirst<T>(true);
        if (!s_instance) Engine::Log::Info(std::string(T::FullTypeName) + " is not found");
        return s_instance;
    }

private:
    static inline Engine::Ref<T> s_instance;
};

}  // namespace Game
