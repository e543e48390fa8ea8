#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/ComponentClass.h"
#include "Engine/Ref.h"

namespace Engine {

class SceneObject;
class FieldVisitor;

// Behaviour attached to a scene object. The frame loop calls the callbacks below while the component is enabled
// and its object is active in the hierarchy (created and destroyed regardless).
class SceneComponent {
public:
    SceneComponent() : _life(std::make_shared<Lifetime>()) {}
    virtual ~SceneComponent();
    SceneComponent(const SceneComponent&) = delete;
    SceneComponent& operator=(const SceneComponent&) = delete;

    SceneObject& Object() const { return *_object; }
    // Same as Object(), read as "the transform" where code moves things.
    SceneObject& Transform() const { return *_object; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !_life->Alive; }
    bool HasStarted() const { return _started; }

    // Cancelled when the component's object is destroyed (at the end of that frame).
    CancellationToken DestroyToken() const;

    // Component lookups on the owning object (see SceneObject for the rules).
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;

    const std::shared_ptr<Lifetime>& LifetimeHandle() const { return _life; }

    // The registered type name ("Game.Inventory") used by scene and prefab files; empty when unregistered.
    // Registering the type (Engine/Assets/ComponentTypes.h) is enough: overriding is optional.
    virtual std::string_view TypeName() const;
    // Every serialized field, declared once: loading, instantiating and the debug panel all use it.
    virtual void VisitFields(FieldVisitor&) {}

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStarted() {}
    virtual void OnFrameUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrameUpdate() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class FrameLoop;
    friend class ComponentRegistry;
    friend class ComponentClass;

    // Which per-frame callbacks T overrides, one bit per ComponentCallback. `&T::OnFrameUpdate` names this
    // class's own member (and has its type) only when no class between T and this one declares the name; any
    // declaration there, overriding or hiding it, counts as an override, as does one this scope may not read.
    template <class T>
    static constexpr unsigned CallbacksOf() {
        using Callback = void (SceneComponent::*)();
        unsigned bits = 0;
        if constexpr (!requires { requires std::same_as<decltype(&T::OnPhysicsStep), Callback>; })
            bits |= 1u << static_cast<int>(ComponentCallback::PhysicsStep);
        if constexpr (!requires { requires std::same_as<decltype(&T::OnFrameUpdate), Callback>; })
            bits |= 1u << static_cast<int>(ComponentCallback::FrameUpdate);
        if constexpr (!requires { requires std::same_as<decltype(&T::OnLateFrameUpdate), Callback>; })
            bits |= 1u << static_cast<int>(ComponentCallback::LateFrameUpdate);
        return bits;
    }

    // IsActiveAndEnabled() of a component in the registry's lists: a component leaves them in the same step that
    // ends its life, and templates never enter them, so every listed one is alive and attached.
    bool IsListedActiveAndEnabled() const;

    // Where the component stands in the registry's lists (ComponentRegistry owns them).
    static constexpr size_t RegistryListCount = 2 + ComponentCallbackCount;
    static constexpr size_t NotListed = static_cast<size_t>(-1);

    ComponentClass* _class = nullptr;  // its most derived class; set when it is attached
    SceneObject* _object = nullptr;
    std::shared_ptr<Lifetime> _life;
    bool _enabled = true;
    bool _created = false;          // OnCreated has run
    bool _enabledNotified = false;  // OnEnabled was the last of OnEnabled/OnDisabled to run
    bool _started = false;
    bool _startQueued = false;
    size_t _registrySlot[RegistryListCount] = {NotListed, NotListed, NotListed, NotListed, NotListed};
};

// ---------------------------------------------------------------- component classes (see ComponentClass.h)

template <class T>
ComponentClass& ComponentClass::Of() {
    // Looked up once per T; the table keeps its classes for the whole run.
    static ComponentClass& cls = Describe(typeid(T), &ProbeAs<T>, SceneComponent::CallbacksOf<T>());
    return cls;
}

template <class T>
void* ComponentClass::ProbeAs(SceneComponent* component) {
    return dynamic_cast<T*>(component);
}

template <class T>
T* ComponentClass::Cast(SceneComponent* component) {
    const std::ptrdiff_t offset = component->_class->OffsetAs(Of<T>(), component);
    if (offset == NotA) return nullptr;
    if constexpr (std::derived_from<T, SceneComponent>) {
        return static_cast<T*>(component);
    } else {
        // A side interface (say a pointer receiver next to SceneComponent): the same distance from the component
        // in every object of its class.
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

}  // namespace Engine

#include "Engine/SceneObject.h"

namespace Engine {

inline bool SceneComponent::IsActiveAndEnabled() const {
    return _life->Alive && _enabled && _object && _object->ActiveInHierarchy();
}

inline bool SceneComponent::IsListedActiveAndEnabled() const { return _enabled && _object->ActiveInHierarchy(); }

template <class T>
Ref<T> SceneObject::FirstOn(const SceneObject& o) {
    for (auto& c : o._components)
        if (T* t = ComponentClass::Cast<T>(c.get())) return Ref<T>(t, c->LifetimeHandle());
    return {};
}

template <class T>
void SceneObject::AllOn(const SceneObject& o, std::vector<Ref<T>>& out) {
    for (auto& c : o._components)
        if (T* t = ComponentClass::Cast<T>(c.get())) out.emplace_back(t, c->LifetimeHandle());
}

template <class T>
Ref<T> SceneComponent::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T>
Ref<T> SceneComponent::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> SceneComponent::GetComponentInParent(bool includeInactive) const {
    return _object->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
