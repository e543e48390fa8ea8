/*
 * Hands the runtime one layer object, built on first use, after installing the services layer that
 * it stands on.
 */
#include "QuillfenKit/Scripts/QuillfenKitLayer.h"

#include "Engine/Runtime.h"
#include "Services/ServicesLayer.h"

namespace Quillfen {

const Engine::RuntimeLayer& QuillfenKitLayer::Layer() {
    static const Engine::RuntimeLayer layer{"QuillfenKit"};
    return layer;
}

void QuillfenKitLayer::Install() {
    Services::ServicesLayer::Install();
    Engine::Runtime::Install(Layer());
}

}  // namespace Quillfen
