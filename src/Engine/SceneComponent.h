#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Async/Cancellation.h"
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

    SceneObject* _object = nullptr;
    std::shared_ptr<Lifetime> _life;
    bool _enabled = true;
    bool _created = false;          // OnCreated has run
    bool _enabledNotified = false;  // OnEnabled was the last of OnEnabled/OnDisabled to run
    bool _started = false;
    bool _startQueued = false;
    size_t _registryIndex = 0;
};

}  // namespace Engine

#include "Engine/SceneObject.h"

namespace Engine {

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
