/*
 * Turns a resource path without an extension into an asset key by scanning its folder on disk,
 * then hands that key to the asset store. Both the blocking and the awaitable loads go through
 * Find, and an empty key stands for a missing resource.
 */
#include "Engine/Assets/Resources.h"

#include <algorithm>
#include <filesystem>

#include "Engine/Assets/AssetKeys.h"

namespace Engine {

std::string Resources::Find(std::string_view path, const AssetStore::KindFilter& filter) {
    AssetKeys::ValidateResourcePath(path);
    std::string key = std::string(Folder) + "/" + std::string(path);
    // "UI/UI_GDPR" becomes folder "Assets/Resource/UI" and name "UI_GDPR"; the prefix guarantees a
    // slash to split at.
    std::string folderKey = key.substr(0, key.rfind('/'));
    std::string name = key.substr(key.rfind('/') + 1);
    std::vector<std::string> candidates;
    std::error_code ec;
    std::filesystem::path folder = AssetKeys::FileOf(folderKey);
    if (!std::filesystem::is_directory(folder, ec)) return {};
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::filesystem::path file = entry.path().filename();
        // stem() drops only the last extension, so "a.b.json" answers to "a.b", not "a".
        if (file.stem().string() != name || file.extension().empty()) continue;
        std::string candidate = folderKey + "/" + file.string();
        if (AssetKeys::IsValid(candidate) && filter.MayBe(AssetLoader::KindOf(candidate)))
            candidates.push_back(std::move(candidate));
    }
    if (candidates.empty()) return {};
    // Directory order is unspecified, so the smallest key is taken to keep the choice stable:
    // "Logo.jpg" wins over "Logo.png".
    return *std::min_element(candidates.begin(), candidates.end());
}

std::string Resources::KeyOf(std::string_view path) { return Find(path, AssetStore::Filter<Asset>()); }

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    std::string key = KeyOf(path);
    return key.empty() ? nullptr : AssetStore::LoadNow(key);
}

AssetHandle Resources::LoadAsync(std::string_view path) { return Start(KeyOf(path)); }

AssetHandle Resources::Start(const std::string& key) {
    // A missing resource is a load of nothing: done on the next frame with no asset.
    if (key.empty()) return AssetStore::LoadUnion({});
    return AssetStore::Load(key);
}

}  // namespace Engine
