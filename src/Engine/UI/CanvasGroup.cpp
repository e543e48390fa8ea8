/*
 * Works out the combined opacity and pointer rules for a rectangle or an object from the groups on
 * it and above it. With a rectangle the groups come from its kept links; without one the parents
 * are walked on the spot.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Fields.h"
#include "Engine/UI/LayoutRect.h"

namespace Engine {

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("_alpha", _alpha);
    v.Field("_bInteractable", _bInteractable);
    v.Field("_bBlocksPointer", _bBlocksPointer);
}

// Rectangles keep plain pointers to groups in their links, so both creation and destruction must
// make those links out of date.
CanvasGroup::CanvasGroup() { LayoutRect::StructureChanged(); }

CanvasGroup::~CanvasGroup() { LayoutRect::StructureChanged(); }

CanvasGroup::Effect CanvasGroup::EffectOn(const LayoutRect& rect) {
    // The groups in the order the walk up the objects meets them, so the alphas multiply in the same order.
    Effect effect;
    for (const CanvasGroup* group : rect.GroupsAbove()) {
        // The links hold disabled groups too, so this is read on each call. Two enabled groups at
        // 0.5 give an alpha of 0.25.
        if (!group->Enabled()) continue;
        effect.Alpha *= group->_alpha;
        effect.Interactable = effect.Interactable && group->_bInteractable;
        effect.BlocksPointer = effect.BlocksPointer && group->_bBlocksPointer;
    }
    return effect;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    if (auto rect = object.GetComponent<LayoutRect>()) return EffectOn(*rect);
    Effect effect;
    for (const SceneObject* o = &object; o; o = o->Parent().Get()) {
        for (auto& c : o->Components()) {
            auto* group = ComponentClass::Cast<CanvasGroup>(c.get());
            if (!group || !group->Enabled()) continue;
            effect.Alpha *= group->_alpha;
            effect.Interactable = effect.Interactable && group->_bInteractable;
            effect.BlocksPointer = effect.BlocksPointer && group->_bBlocksPointer;
        }
    }
    return effect;
}

}  // namespace Engine
