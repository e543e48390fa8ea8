#include "Engine/Tween/TweenRunner.h"

namespace Engine {

void TweenRunner::Advance() {}
void TweenRunner::Reset() {}

}  // namespace Engine
