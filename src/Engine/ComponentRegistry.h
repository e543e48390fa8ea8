#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/ComponentClass.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// Every live component of every loaded scene, in the order they were added, with the same order kept in a list
// per component class and a list per per-frame callback: the frame loop walks the callback lists (a component
// whose class overrides no callback is in none of them), and the scene-wide searches read the class lists of the
// classes that are the type asked for.
class ComponentRegistry {
public:
    static void Add(SceneComponent* component);
    static void Remove(SceneComponent* component);
    // Slots may be null (removed during a walk); Compact() closes the gaps between frames. A component added
    // during a walk is appended, so a walk by index that reads the size each step reaches it.
    static const std::vector<SceneComponent*>& All();
    // The components whose class overrides `callback`, in the order of All(); the same rules for null slots.
    static const std::vector<SceneComponent*>& WithCallback(ComponentCallback callback);
    static void Compact();
    static void Reset();
    // Goes up whenever a component is added or removed, and never goes back, not even at a reset: lists kept of
    // what the registry holds compare against it.
    static uint64_t Changes() { return s_changes; }

    // The first live component of type T (a base class or side interface of its class does too) in the loaded
    // scenes, in the order of All(); inactive objects and disabled components too when includeInactive.
    template <class T>
    static Ref<T> FindFirst(bool includeInactive = false) {
        SceneComponent* c = FindFirstOf(ComponentClass::Of<T>(), includeInactive);
        return c ? Ref<T>(ComponentClass::Cast<T>(c), c->LifetimeHandle()) : Ref<T>();
    }
    // Every one of them, in the order of All().
    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        std::vector<Ref<T>> out;
        for (SceneComponent* c : FindAllOf(ComponentClass::Of<T>(), includeInactive))
            out.emplace_back(ComponentClass::Cast<T>(c), c->LifetimeHandle());
        return out;
    }
    // The same components as FindAll, without handles, for a per-frame walk that keeps none of them: valid until
    // the next search (FindAll, FindAllRaw) and only while nothing is destroyed. For a T derived from
    // SceneComponent each one is a T (static_cast); for a side interface use ComponentClass::Cast.
    template <class T>
    static const std::vector<SceneComponent*>& FindAllRaw(bool includeInactive = false) {
        return FindAllOf(ComponentClass::Of<T>(), includeInactive);
    }

private:
    // The component's place in All(), the order every list keeps.
    static size_t Order(const SceneComponent* c) { return c->_registrySlot[0]; }
    // Whether a listed slot holds a component a search finds.
    static bool Counts(const SceneComponent* c, bool includeInactive);
    static inline uint64_t s_changes = 0;
    static SceneComponent* FindFirstOf(ComponentClass& target, bool includeInactive);
    // Valid until the next call.
    static const std::vector<SceneComponent*>& FindAllOf(ComponentClass& target, bool includeInactive);
};

}  // namespace Engine
