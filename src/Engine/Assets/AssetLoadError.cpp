/*
 * Puts together the error text from the key, the asset that needed it and the problem.
 */
#include "Engine/Assets/AssetLoadError.h"

namespace Engine {

namespace {
std::string Compose(const std::string& key, const std::string& problem, const std::string& neededBy) {
    std::string out = "Could not load " + key;
    if (!neededBy.empty() && neededBy != key) out += " (needed by " + neededBy + ")";
    return out + ": " + problem;
}
}  // namespace

// The base is constructed before the members, so Compose reads the strings before they are moved
// from.
AssetLoadError::AssetLoadError(std::string key, std::string problem, std::string neededBy)
    : std::runtime_error(Compose(key, problem, neededBy)),
      _key(std::move(key)),
      _problem(std::move(problem)),
      _neededBy(std::move(neededBy)) {}

}  // namespace Engine
