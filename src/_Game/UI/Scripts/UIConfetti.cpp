/*
 * Plays and stops two particle effects as a pair, either of which may be unassigned; Stop halts
 * both before it clears either.
 */
#include "_Game/UI/Scripts/UIConfetti.h"

#include "Engine/Fields.h"

namespace Game {

void UIConfetti::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_shower", _shower);
    v.Field("_cannon", _cannon);
}

void UIConfetti::Play() {
    if (_shower) _shower->Play();
    if (_cannon) _cannon->Play();
}

void UIConfetti::Stop() {
    if (_shower) _shower->Stop();
    if (_cannon) _cannon->Stop();
    if (_shower) _shower->Clear();
    if (_cannon) _cannon->Clear();
}

}  // namespace Game
