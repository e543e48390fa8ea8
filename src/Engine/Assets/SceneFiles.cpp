#include "Engine/Assets/SceneFiles.h"

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Instantiator.h"
#include "Engine/SceneManager.h"

namespace Engine {

int SceneFiles::Register(std::string sceneName, std::string key) {
    AssetKeys::Validate(key);
    return SceneManager::Register(std::move(sceneName), [key](Scene&) {
        std::shared_ptr<PrefabAsset> file = AssetStore::LoadNow<PrefabAsset>(key);
        // At the root of the scene being built, which is the active one while it builds.
        Instantiator::InstantiateAll(file->Roots());
    });
}

void SceneFiles::RegisterOnce(const std::string& sceneName, std::string key) {
    if (!SceneManager::IsRegistered(sceneName)) Register(sceneName, std::move(key));
}

}  // namespace Engine
