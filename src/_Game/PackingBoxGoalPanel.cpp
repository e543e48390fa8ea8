/*
 * Shows the state of one goal on a packing box. Setup fills the panel silently, after which each
 * SetNum turns a new count into text, check mark and an animator trigger. Every scene reference is
 * optional, and a missing one just leaves out its part.
 */
#include "_Game/PackingBoxGoalPanel.h"

#include <string>
#include <utility>

#include "Engine/Fields.h"
#include "Engine/UI/Sprite.h"

namespace Game {

namespace {}

int PackingBoxGoalPanel::AnimationHash::Pop() {
    static const int id = Engine::StateAnimator::NameToId("Pop");
    return id;
}
int PackingBoxGoalPanel::AnimationHash::Close() {
    static const int id = Engine::StateAnimator::NameToId("Close");
    return id;
}
int PackingBoxGoalPanel::AnimationHash::Miss() {
    static const int id = Engine::StateAnimator::NameToId("Miss");
    return id;
}

void PackingBoxGoalPanel::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_image", _image);
    v.Field("_numText", _numText);
    v.Field("_checkMark", _checkMark);
    v.Field("_pickPosition", _pickPosition);
}

// Fires no trigger and closes nothing: a `num` of 0 shows "0" here, while SetNum(0) closes the
// goal.
void PackingBoxGoalPanel::Setup(int num, std::shared_ptr<const Engine::Texture> texture) {
    if (_image) {
        Engine::Sprite sprite;
        // The size has to be read before the next line moves the texture away.
        if (texture) sprite.Area = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite.Image = std::move(texture);
        sprite.Pivot = {0, 0};
        _image->SetSprite(std::move(sprite));
    }
    if (_numText) _numText->SetText(std::to_string(num));
    if (_checkMark) _checkMark->SetActive(false);
}

// From 2 to 1 the panel pops and shows "1"; from 1 to 0 it closes. A repeated 0 fires Close again.
void PackingBoxGoalPanel::SetNum(int num) {
    if (num <= 0) {
        SetTrigger(AnimationHash::Close());
        if (_numText) _numText->SetText("");
        if (_checkMark) _checkMark->SetActive(true);
    } else {
        SetTrigger(AnimationHash::Pop());
        if (_numText) _numText->SetText(std::to_string(num));
        if (_checkMark) _checkMark->SetActive(false);
    }
}

void PackingBoxGoalPanel::PlayMiss() { SetTrigger(AnimationHash::Miss()); }

Engine::Vector3 PackingBoxGoalPanel::GetPickPosition() const {
    // Without a marker object, flights end at the panel's own position.
    return _pickPosition ? _pickPosition->Position() : Transform().Position();
}

void PackingBoxGoalPanel::SetTrigger(int id) {
    if (_animator) _animator->SetTrigger(id);
}

}  // namespace Game
