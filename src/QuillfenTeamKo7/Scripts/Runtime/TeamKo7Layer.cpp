#include "QuillfenTeamKo7/Scripts/Runtime/TeamKo7Layer.h"

#include "Engine/Runtime.h"
#include "QuillfenKit/Scripts/QuillfenKitLayer.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"

namespace QuillfenTeamKo7 {

const Engine::RuntimeLayer& TeamKo7Layer::Layer() {
    static const Engine::RuntimeLayer layer{"QuillfenTeamKo7", nullptr, &TeamKo7Layer::Reset};
    return layer;
}

void TeamKo7Layer::Install() {
    Quillfen::QuillfenKitLayer::Install();
    Engine::Runtime::Install(Layer());
}

void TeamKo7Layer::Reset() { VibrationManager::Reset(); }

}  // namespace QuillfenTeamKo7
