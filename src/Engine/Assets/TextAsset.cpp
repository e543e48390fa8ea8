#include "Engine/Assets/TextAsset.h"

namespace Engine {}  // namespace Engine
