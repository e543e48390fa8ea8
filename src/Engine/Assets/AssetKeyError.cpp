/*
 * Keeps the refused text apart from the message what() returns.
 */
#include "Engine/Assets/AssetKeyError.h"

namespace Engine {

AssetKeyError::AssetKeyError(std::string text, const std::string& problem)
    : std::invalid_argument(problem), _text(std::move(text)) {}

}  // namespace Engine
