#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// Every live component of every loaded scene, in the order they were added: the frame loop walks it for the
// per-frame callbacks and the scene-wide search reads it.
class ComponentRegistry {
public:
    static void Add(SceneComponent* component);
    static void Remove(SceneComponent* component);
    // Slots may be null (removed during a walk); Compact() closes the gaps between frames.
    static const std::vector<SceneComponent*>& All();
    static void Compact();
    static void Reset();

    // The first live component of type T in the loaded scenes; inactive objects and disabled components too
    // when includeInactive.
    template <class T>
    static Ref<T> FindFirst(bool includeInactive = false) {
        for (SceneComponent* c : All()) {
            if (!c) continue;
            auto* t = dynamic_cast<T*>(c);
            if (!t || c->IsDestroyed()) continue;
            if (!includeInactive && !c->IsActiveAndEnabled()) continue;
            return Ref<T>(t);
        }
        return {};
    }
    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        std::vector<Ref<T>> out;
        for (SceneComponent* c : All()) {
            if (!c) continue;
            auto* t = dynamic_cast<T*>(c);
            if (!t || c->IsDestroyed()) continue;
            if (!includeInactive && !c->IsActiveAndEnabled()) continue;
            out.emplace_back(t);
        }
        return out;
    }
};

}  // namespace Engine
