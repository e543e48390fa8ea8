#pragma once

#include <memory>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Ref.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"

namespace QuillfenTeamKo7 {

// What the recording cards share: a canvas shown through the card's "Show" and "Hide" animations, and a blur
// strength that those animations drive and that is handed to the card's blur material whenever it changes.
class RecordingCard : public Engine::SceneComponent {
public:
    static constexpr const char* BlurScaleProperty = "_BlurScale";

    // Hashes of the animator triggers "Show" and "Hide", made once.
    static int AnimatorShow();
    static int AnimatorHide();

    // Two floats count as the same blur when they differ by less than a millionth of the larger one (or by less
    // than eight of the smallest float there is, around zero).
    static bool Approximately(float a, float b);

    // Blur strength; the card's animations drive it.
    float BlurScale = 0;

    const Engine::Ref<Engine::SceneObject>& Canvas() const { return _canvas; }
    const std::shared_ptr<Engine::MaterialAsset>& BlurMaterial() const { return _blurMaterial; }
    const Engine::Ref<Engine::StateAnimator>& Animator() const { return _animator; }
    // The value last written to the material.
    float WrittenBlurScale() const { return _blurScale; }

protected:
    void OnDisabled() override;
    // Writes BlurScale to the material unless it is (about) the value written last.
    void PushBlurScale();
    void SetTrigger(int id);

    Engine::Ref<Engine::SceneObject> _canvas;
    std::shared_ptr<Engine::MaterialAsset> _blurMaterial;
    Engine::Ref<Engine::StateAnimator> _animator;
    float _blurScale = 0;
};

}  // namespace QuillfenTeamKo7
