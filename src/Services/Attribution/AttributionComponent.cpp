/*
 * Marks the component's scene object, on creation, to be kept when scenes change.
 */
#include "Services/Attribution/AttributionComponent.h"

#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"

namespace Services::Attribution {

void AttributionComponent::OnCreated() { Engine::SceneManager::KeepAcrossLoads(Object()); }

}  // namespace Services::Attribution
