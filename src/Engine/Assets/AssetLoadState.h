#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/AssetHandle.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Async/Cancellation.h"

namespace Engine {
class AssetHandle;
}

namespace Engine::Detail {

// What one load of the asset store asked for and what became of it (shared by its handles and its task).
struct AssetLoadState {
    // --- the request
    std::vector<std::string> Keys;
    bool Many = false;                           // every asset under each key (a file, or the files of a folder)
    bool Union = false;                          // keys that name nothing are passed over instead of failing the load
    std::function<bool(AssetKind)> MayBeWanted;  // files of other kinds are not even read
    std::function<bool(const Asset&)> IsWanted;
    std::string WantedName;  // for the error of a single load of another kind
    std::function<void(const std::shared_ptr<Asset>&)> OnEach;

    // --- the outcome
    AssetLoadStatus Status = AssetLoadStatus::Loading;
    std::vector<std::shared_ptr<Asset>> Assets;
    std::vector<std::string> Missing;
    std::exception_ptr Error;
    std::vector<std::function<void(const AssetHandle&)>> OnCompleted;
    CancellationSource Stop;  // cancelled by Release: the load gives up at its next poll

    bool IsDone() const { return Status != AssetLoadStatus::Loading; }
};

}  // namespace Engine::Detail
