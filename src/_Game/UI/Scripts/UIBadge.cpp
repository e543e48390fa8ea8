/*
 * Starts the idle state at a phase worked out from game time, on the assigned animator or else the
 * one on its own object.
 */
#include "_Game/UI/Scripts/UIBadge.h"

#include <stdexcept>

#include "Engine/Fields.h"
#include "Engine/Time.h"

namespace Game {

void UIBadge::VisitFields(Engine::FieldVisitor& v) { v.Field("_animator", _animator); }

void UIBadge::OnStarted() {
    if (!_animator) _animator = GetComponent<Engine::StateAnimator>();
    if (!_animator || !_animator->Controller()) return;
    const auto& clips = _animator->Controller()->Clips();
    if (clips.empty() || clips.front().Length() <= 0)
        throw std::runtime_error("A badge's animator needs at least one animation clip");
    // Counted in clip lengths: 5 seconds over a 2-second clip gives 2.5, half way through the
    // third loop.
    const float time = static_cast<float>(Engine::Time::GameTime()) / clips.front().Length();
    _animator->Play("BadgeIdle", 0, time);
}

}  // namespace Game
