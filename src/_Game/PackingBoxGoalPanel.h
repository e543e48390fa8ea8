#pragma once

#include <memory>
#include <string_view>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Render/Texture.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

namespace Game {

// The small panel of one goal on a packing box: the wanted item's thumbnail, how many are still wanted, the check
// mark of a finished goal, and the point in the box that items fly into.
class PackingBoxGoalPanel : public Engine::SceneComponent {
public:
    // The panel's animator triggers, hashed once.
    struct AnimationHash {
        static int Pop();    // the count went down, the goal is not done yet
        static int Close();  // the goal is done
        static int Miss();   // a wrong item went in
    };

    // Shows the whole texture as the thumbnail, `num` as the count, and no check mark.
    void Setup(int num, std::shared_ptr<const Engine::Texture> texture);
    // A count of 0 or less closes the goal: empty count text and the check mark shown.
    void SetNum(int num);
    void PlayMiss();
    // Where a flight into this goal ends.
    Engine::Vector3 GetPickPosition() const;

    const Engine::Ref<Engine::StateAnimator>& Animator() const { return _animator; }
    const Engine::Ref<Engine::ScreenImage>& Image() const { return _image; }
    const Engine::Ref<Engine::ScreenText>& NumText() const { return _numText; }
    const Engine::Ref<Engine::SceneObject>& CheckMark() const { return _checkMark; }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    void SetTrigger(int id);

    Engine::Ref<Engine::StateAnimator> _animator;
    Engine::Ref<Engine::ScreenImage> _image;
    Engine::Ref<Engine::ScreenText> _numText;
    Engine::Ref<Engine::SceneObject> _checkMark;
    Engine::Ref<Engine::SceneObject> _pickPosition;
};

}  // namespace Game
