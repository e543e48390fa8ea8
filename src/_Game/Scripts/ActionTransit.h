#pragma once

#include "_Game/Scripts/ITransition.h"
#include "_Game/Scripts/StateActions.h"

namespace Game {

// A transition made of one callback.
class ActionTransit : public ITransition {
public:
    explicit ActionTransit(TransitAction onTransit) : _onTransit(std::move(onTransit)) {}
    // An empty callback fails the returned task (it is not checked when registered).
    Engine::Task<void> Transit(Engine::CancellationToken ct) override;

private:
    TransitAction _onTransit;
};

}  // namespace Game
