#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/AssetHandle.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Assets/TextureAsset.h"

namespace Engine {

// The game's content by key ("Assets/_Game/Levels/Data/7.txt"): load one asset, every asset under one key (a file,
// or the files of a folder), or every asset that any key of a list names, each delivered once (a union), with a
// callback per delivered asset; await a load under a token; release its handle.
//
// Loads never finish inside the call that starts them: each one is read in the frame update of the next frame,
// its callbacks run there (on the main thread, in delivery order), and then the waits on it resume. One key gives
// one shared asset while anybody holds it. Keys are checked at the call: one that could reach outside the content
// folder throws AssetKeyError. Everything else that goes wrong (no such asset, broken content, a callback that
// throws) fails the load with an AssetLoadError naming the key.
class AssetStore {
public:
    using OnEach = std::function<void(const std::shared_ptr<Asset>&)>;
    template <class T>
    using OnEachOf = std::function<void(const std::shared_ptr<T>&)>;

    // One asset; a folder or a missing key fails the load.
    static AssetHandle Load(std::string key);
    // One asset that must be a T (else the load fails).
    template <class T>
    static AssetHandle Load(std::string key) {
        return Start({std::move(key)}, false, false, Filter<T>(), {});
    }

    // Every asset under one key; a missing key fails the load.
    static AssetHandle LoadAll(std::string key, OnEach onEach = {});
    // Only the T among them (the others are not read).
    template <class T>
    static AssetHandle LoadAll(std::string key, OnEachOf<T> onEach) {
        return Start({std::move(key)}, true, false, Filter<T>(), Typed<T>(std::move(onEach)));
    }

    // Every asset that any of the keys names, each once, in the order of the keys; keys that name nothing are
    // listed in the handle's MissingKeys() and do not fail the load.
    static AssetHandle LoadUnion(std::vector<std::string> keys, OnEach onEach = {});
    template <class T>
    static AssetHandle LoadUnion(std::vector<std::string> keys, OnEachOf<T> onEach) {
        return Start(std::move(keys), true, true, Filter<T>(), Typed<T>(std::move(onEach)));
    }

    static void Release(AssetHandle& handle) { handle.Release(); }

    // Now, blocking (scene files, resources, tools). Throws AssetLoadError, or AssetKeyError for a refused key.
    static std::shared_ptr<Asset> LoadNow(const std::string& key);
    template <class T>
    static std::shared_ptr<T> LoadNow(const std::string& key) {
        auto asset = LoadNow(key);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) ThrowWrongKind(*asset, Filter<T>().Name);
        return typed;
    }

    // Whether the key names a file or a folder of the content.
    static bool Exists(const std::string& key);
    // Loads started and not finished yet.
    static int LoadingCount();
    // A new run: no load counts as started (loads cut off by the reset never report their end).
    static void Reset();

    // Which assets a typed load takes.
    struct KindFilter {
        std::function<bool(AssetKind)> MayBe;
        std::function<bool(const Asset&)> Is;
        std::string Name;
    };
    template <class T>
    static KindFilter Filter() {
        KindFilter f;
        f.Is = [](const Asset& a) {
            if constexpr (std::same_as<T, Asset>) {
                (void)a;
                return true;
            } else {
                return dynamic_cast<const T*>(&a) != nullptr;
            }
        };
        f.Name = FilterName<T>();
        if constexpr (std::same_as<T, TextAsset>) {
            f.MayBe = [](AssetKind k) { return k == AssetKind::Text; };
        } else if constexpr (std::same_as<T, TextureAsset>) {
            f.MayBe = [](AssetKind k) { return k == AssetKind::Texture; };
        } else if constexpr (std::same_as<T, PrefabAsset>) {
            f.MayBe = [](AssetKind k) { return k == AssetKind::Prefab || k == AssetKind::Scene; };
        } else if constexpr (std::derived_from<T, DataAsset>) {
            f.MayBe = [](AssetKind k) { return k == AssetKind::Data; };
        } else {
            f.MayBe = [](AssetKind) { return true; };
        }
        return f;
    }

private:
    static AssetHandle Start(std::vector<std::string> keys, bool many, bool isUnion, KindFilter filter, OnEach onEach);
    template <class T>
    static OnEach Typed(OnEachOf<T> onEach) {
        if (!onEach) return {};
        return [fn = std::move(onEach)](const std::shared_ptr<Asset>& a) { fn(std::static_pointer_cast<T>(a)); };
    }
    template <class T>
    static std::string FilterName() {
        return NameOfType(typeid(T));
    }
    static std::string NameOfType(const std::type_info& type);
    [[noreturn]] static void ThrowWrongKind(const Asset& asset, const std::string& wanted);
};

}  // namespace Engine
