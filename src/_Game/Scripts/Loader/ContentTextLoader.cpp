/*
 * Turns an asset load that delivers through a callback into one awaitable string.
 */
#include "_Game/Scripts/Loader/ContentTextLoader.h"

#include <memory>

#include "Engine/Assets/AssetStore.h"

namespace Game {

Engine::Task<std::string> ContentTextLoader::LoadText(std::string path, Engine::CancellationToken token) {
    // Owned jointly with the callback, so the string outlives this coroutine's frame for as long
    // as the callback is kept.
    auto text = std::make_shared<std::string>();
    Engine::AssetHandle handle = Engine::AssetStore::LoadAll<Engine::TextAsset>(
        path, [text](const std::shared_ptr<Engine::TextAsset>& asset) { *text = asset->Text(); });
    struct ReleaseOnExit {
        Engine::AssetHandle& Handle;
        ~ReleaseOnExit() { Handle.Release(); }
    } release{handle};
    co_await handle.Wait(token);
    co_return std::move(*text);
}

}  // namespace Game
