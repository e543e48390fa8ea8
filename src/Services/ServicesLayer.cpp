#include "Services/ServicesLayer.h"

#include "Engine/Runtime.h"
#include "Services/Haptics/Haptics.h"

namespace Services {

const Engine::RuntimeLayer& ServicesLayer::Layer() {
    static const Engine::RuntimeLayer layer{"Services", nullptr, &ServicesLayer::Reset};
    return layer;
}

void ServicesLayer::Install() { Engine::Runtime::Install(Layer()); }

void ServicesLayer::Reset() { Haptics::Haptics::Reset(); }

}  // namespace Services
