#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// An asset could not be loaded: no such key, a file that is not what its kind needs (bad JSON, an unknown
// component type, a wrong field), or a load that was released before it finished. The message names the key,
// and the asset that needed it when the failing one was loaded on another's behalf:
//     "Could not load Assets/Shelf/Wide.asset (needed by Assets/Shelf/Alignment_A.prefab): no such asset"
class AssetLoadError : public std::runtime_error {
public:
    AssetLoadError(std::string key, std::string problem, std::string neededBy = {});

    const std::string& Key() const { return _key; }
    const std::string& Problem() const { return _problem; }
    // The key first asked for, when another one failed on its behalf; empty otherwise.
    const std::string& NeededBy() const { return _neededBy; }

private:
    std::string _key;
    std::string _problem;
    std::string _neededBy;
};

}  // namespace Engine
