#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// Something the asset store delivers: a text, a texture, a prefab or a data asset. Assets are shared: whoever
// keeps a pointer to one keeps it alive, and the store only remembers which ones are alive. Assets loaded
// together that refer to each other in a circle (a row layout that lists itself) hold each other without
// keeping each other alive; Shared() gives a pointer that does.
class Asset {
public:
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // "Assets/_Game/Inventory/Prefabs/Apple.prefab"; empty for an asset made in code without one.
    const std::string& Key() const { return _key; }
    // The key's file name without its extension ("Apple").
    const std::string& Name() const { return _name; }
    // What kind of asset this is, for messages and the debug panel: "text", "texture", "prefab", or the
    // registered type of a data asset.
    virtual std::string KindName() const = 0;

    // A pointer that keeps this asset alive (empty for an asset that nothing owns any more).
    std::shared_ptr<Asset> Shared() const;
    template <class T>
    std::shared_ptr<T> SharedAs() const {
        return std::dynamic_pointer_cast<T>(Shared());
    }
    // Whether holding `pointer` keeps its asset alive (pointers between assets of one circle do not).
    static bool IsOwning(const std::shared_ptr<const Asset>& pointer) { return !pointer || pointer.use_count() > 0; }

    // An asset made in code (tests, generated content), owned by the pointer returned like a loaded one.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(std::string key, Args&&... args) {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        asset->_owner = asset;
        asset->SetKey(std::move(key));
        return asset;
    }

protected:
    Asset() = default;

private:
    friend class AssetLoader;

    void SetKey(std::string key);

    std::string _key;
    std::string _name;
    std::weak_ptr<void> _owner;  // the block that owns this asset: itself, or the group it was loaded with
};

}  // namespace Engine
