/*
 * Filters blur changes on their way to the material and guards animator triggers against a missing
 * animator.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/CreativeTools/Etc/RecordingCard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QuillfenTeamKo7 {

int RecordingCard::AnimatorShow() {
    static const int id = Engine::StateAnimator::NameToId("Show");
    return id;
}

int RecordingCard::AnimatorHide() {
    static const int id = Engine::StateAnimator::NameToId("Hide");
    return id;
}

bool RecordingCard::Approximately(float a, float b) {
    // The floor matters at zero: with two zeros the relative part is 0, and the strict comparison
    // below would call them different.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

// The material is not touched here; it gets the 0 at the next PushBlurScale.
void RecordingCard::OnDisabled() { BlurScale = 0; }

void RecordingCard::PushBlurScale() {
    if (Approximately(BlurScale, _blurScale)) return;
    if (_blurMaterial) _blurMaterial->SetFloat(BlurScaleProperty, BlurScale);
    _blurScale = BlurScale;
}

void RecordingCard::SetTrigger(int id) {
    if (_animator) _animator->SetTrigger(id);
}

}  // namespace QuillfenTeamKo7
