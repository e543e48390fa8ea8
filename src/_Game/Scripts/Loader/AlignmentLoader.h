#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/Data/Global.h"

namespace Game::Shelf {
class Alignment;
}

namespace Game {

// The shelf alignment templates of the level being built, by the name the level file gives. Its owner preloads
// before building a level and disposes before the next; the templates belong to the asset store until then.
//
// Written over the alignment component's type so that it does not depend on the shelf's headers; the game uses it
// as AlignmentLoader, and the files that preload or look up include the alignment's header.
template <class TAlignment>
class BasicAlignmentLoader {
public:
    BasicAlignmentLoader() = default;
    BasicAlignmentLoader(const BasicAlignmentLoader&) = delete;
    BasicAlignmentLoader& operator=(const BasicAlignmentLoader&) = delete;
    ~BasicAlignmentLoader() { Dispose(); }

    // Loads one template. Fails with the store's error when there is none, when its top object has no alignment
    // component, or when the name is already cached (dispose between levels); a name that could reach outside the
    // content folder fails at once with Engine::AssetKeyError.
    Engine::Task<void> Preload(std::string alignment, Engine::CancellationToken token) {
        Engine::AssetHandle handle = Engine::AssetStore::Load<Engine::PrefabAsset>(
            Engine::AssetKeys::Format(Global::Layout::AlignmentAddressablePath, alignment));
        // Kept before the wait so that Dispose lets go of it whatever becomes of the load.
        _loadHandles.push_back(handle);
        const std::shared_ptr<Engine::PrefabAsset> prefab = co_await handle.Wait<Engine::PrefabAsset>(token);
        Engine::Ref<TAlignment> template_ = prefab->Root()->GetComponent<TAlignment>();
        if (!template_) {
            throw std::runtime_error(fmt::format("{0} has no alignment component on its top object", prefab->Key()));
        }
        if (_templates.contains(alignment)) {
            throw std::runtime_error(fmt::format("The alignment prefab {0} is already cached", alignment));
        }
        _templates.emplace(std::move(alignment), std::move(template_));
    }

    Engine::Ref<TAlignment> GetAlignmentTemplate(const std::string& alignment) const {
        const auto found = _templates.find(alignment);
        if (found == _templates.end()) throw std::runtime_error("No alignment prefab found for " + alignment);
        return found->second;
    }

    // Lets go of every load and empties the cache; the cache can be filled again.
    void Dispose() {
        for (Engine::AssetHandle& handle : _loadHandles) handle.Release();
        _loadHandles.clear();
        _templates.clear();
    }

private:
    std::vector<Engine::AssetHandle> _loadHandles;
    std::unordered_map<std::string, Engine::Ref<TAlignment>> _templates;
};

using AlignmentLoader = BasicAlignmentLoader<Shelf::Alignment>;

}  // namespace Game
