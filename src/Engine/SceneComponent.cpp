/*
 * Turns changes of the enabled flag into OnEnabled and OnDisabled calls, using _enabledNotified to
 * keep them paired.
 */
#include "Engine/SceneComponent.h"

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/FrameLoop.h"

namespace Engine {

SceneComponent::~SceneComponent() = default;

std::string_view SceneComponent::TypeName() const { return ComponentTypes::NameOf(typeid(*this)); }

void SceneComponent::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before OnCreated only the flag is stored; the object's activation code reads it later.
    if (!_object || !_created || !_life->Alive) return;
    if (enabled && _object->ActiveInHierarchy() && !_enabledNotified) {
        _enabledNotified = true;
        OnEnabled();
        // OnEnabled may have ended this component's life, hence the second check.
        if (!_started && _life->Alive) FrameLoop::QueueStart(this);
    } else if (!enabled && _enabledNotified) {
        _enabledNotified = false;
        OnDisabled();
    }
}

CancellationToken SceneComponent::DestroyToken() const { return _object->DestroyToken(); }

}  // namespace Engine
