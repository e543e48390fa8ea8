#include "Engine/UI/CanvasGroup.h"

#include "Engine/Fields.h"

namespace Engine {

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("_alpha", _alpha);
    v.Field("_bInteractable", _bInteractable);
    v.Field("_bBlocksPointer", _bBlocksPointer);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* o = &object; o; o = o->Parent().Get()) {
        for (auto& c : o->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->Enabled()) continue;
            effect.Alpha *= group->_alpha;
            effect.Interactable = effect.Interactable && group->_bInteractable;
            effect.BlocksPointer = effect.BlocksPointer && group->_bBlocksPointer;
        }
    }
    return effect;
}

}  // namespace Engine
