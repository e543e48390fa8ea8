#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Assets/AssetHandle.h"
#include "Engine/Assets/AssetStore.h"

namespace Engine {

// Read-only content by resource path, the files under Assets/Resource/ named without their extension:
// "Localization/LocalizationText" (a text), "SDKParameter" (a data asset), "UI/UI_GDPR" (a prefab). Loads go
// through the asset store, so a resource is the same shared asset as its key. A path that names nothing gives
// null rather than an error; broken content is an AssetLoadError; a path that could reach outside the folder
// is refused with AssetKeyError.
class Resources {
public:
    static constexpr std::string_view Folder = "Assets/Resource";

    // The key of the file the path names: among files of that name with different extensions, the first by
    // name (of a kind a T can be, for the typed form). Empty when there is none.
    static std::string KeyOf(std::string_view path);
    template <class T>
    static std::string KeyOf(std::string_view path) {
        return Find(path, AssetStore::Filter<T>());
    }

    // Blocking.
    static std::shared_ptr<Asset> Load(std::string_view path);
    // Null when missing or not a T.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::string key = KeyOf<T>(path);
        return key.empty() ? nullptr : std::dynamic_pointer_cast<T>(AssetStore::LoadNow(key));
    }

    // Awaitable: done on a later frame, with the asset as the handle's Result() (null when missing).
    static AssetHandle LoadAsync(std::string_view path);
    template <class T>
    static AssetHandle LoadAsync(std::string_view path) {
        return Start(KeyOf<T>(path));
    }

private:
    static std::string Find(std::string_view path, const AssetStore::KindFilter& filter);
    static AssetHandle Start(const std::string& key);
};

}  // namespace Engine
