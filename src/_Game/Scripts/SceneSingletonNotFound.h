#pragma once

#include <stdexcept>
#include <string>

namespace Game {

// Raised when code reaches through a scene singleton's Instance() while no loaded scene holds that component
// (a screen missing from the scene, a scene already gone): the message names the type, "Game.UIHeader is not
// found", instead of a crash through an empty handle.
class SceneSingletonNotFound : public std::runtime_error {
public:
    explicit SceneSingletonNotFound(const std::string& typeName) : std::runtime_error(typeName + " is not found") {}
};

}  // namespace Game
