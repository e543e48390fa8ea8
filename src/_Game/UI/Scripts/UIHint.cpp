/*
 * Switches the hint widget between shown and hidden through the animator's Status integer, 1 or 0.
 * Show also swaps the lock for the item and writes the count.
 */
#include "_Game/UI/Scripts/UIHint.h"

#include <string>

#include "Engine/Fields.h"
#include "Engine/SceneObject.h"

namespace Game {

int UIHint::Status() {
    static const int id = Engine::StateAnimator::NameToId("Status");
    return id;
}

void UIHint::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_item", _item);
    v.Field("_lock", _lock);
    v.Field("_numText", _numText);
    v.Field("_lockText", _lockText);
}

void UIHint::Show(int num) {
    Object().SetActive(true);
    if (_lock) _lock->SetActive(false);
    if (_item) _item->SetActive(true);
    if (_numText) _numText->SetText(std::to_string(num));
    if (_animator) _animator->SetInteger(Status(), 1);
}

void UIHint::Hide() {
    // The object itself stays active, so the animator can still act on the change.
    if (_animator) _animator->SetInteger(Status(), 0);
}

}  // namespace Game
