/*
 * Runs asset loads on the frame loop and reports them through handles. Start checks the keys,
 * fills a state shared by handle and task, and sets RunLoad going, which waits for the next frame
 * and then lets Perform read the files in one go through AssetLoader. Finish settles the outcome
 * once and calls the completion callbacks. A release shows in the state's status, which is checked
 * after the wait and after each delivery. LoadNow goes round all this and reads at once.
 */
#include "Engine/Assets/AssetStore.h"

#include <filesystem>
#include <unordered_set>

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetLoadState.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"

namespace Engine {
namespace {

using Detail::AssetLoadState;

// Loads whose task has not ended, counted by the Counted object in RunLoad.
int s_loading = 0;

std::string FirstKey(const AssetLoadState& state) { return state.Keys.empty() ? "(no keys)" : state.Keys.front(); }

// What was delivered before a failure stays with the handle until it is released.
void Finish(const std::shared_ptr<AssetLoadState>& state, AssetLoadStatus status, std::exception_ptr error) {
    // The first outcome stands, so a load that was released is not finished a second time.
    if (state->IsDone()) return;
    state->Status = status;
    state->Error = std::move(error);
    state->OnEach = nullptr;
    // The list is moved out and the outcome stored before the calls, so a callback sees a finished
    // load and cannot disturb the loop by changing OnCompleted.
    auto callbacks = std::move(state->OnCompleted);
    state->OnCompleted.clear();
    AssetHandle handle(state);
    for (auto& cb : callbacks) cb(handle);
}

// Reads what the load asks for and delivers it; stops as soon as the load is released (a callback may do that).
void Perform(const std::shared_ptr<AssetLoadState>& state) {
    // A callback may release the load, which drops the state's own copy.
    auto onEach = state->OnEach;
    // Keys may overlap, such as a folder and a file in it; a file is then delivered once, at its
    // first place.
    std::unordered_set<std::string> delivered;
    for (const std::string& key : state->Keys) {
        std::vector<std::string> keys;
        if (state->Many) {
            keys = AssetLoader::KeysUnder(key);
            if (keys.empty()) {
                if (!state->Union) throw AssetLoadError(key, "no such asset");
                state->Missing.push_back(key);
                continue;
            }
        } else {
            keys = {key};
        }
        for (const std::string& k : keys) {
            if (!delivered.insert(k).second) continue;
            // Kinds that cannot match are dropped by extension, before any reading. IsWanted below
            // decides on the asset itself.
            if (state->Many && !state->MayBeWanted(AssetLoader::KindOf(k))) continue;
            std::shared_ptr<Asset> asset = AssetLoader::Load(k);
            if (!state->IsWanted(*asset)) {
                if (state->Many) continue;
                // Among many assets one of another kind is passed over, but a single load asked
                // for this very one, so it fails.
                throw AssetLoadError(k, "it is a " + asset->KindName() + ", not a " + state->WantedName);
            }
            state->Assets.push_back(asset);
            if (onEach) onEach(asset);
            // The callback may have released the load; the remaining files are then not read.
            if (state->IsDone()) return;
        }
    }
}

// The frame-loop side of one load: waits for the next frame's update, then reads.
Task<void> RunLoad(std::shared_ptr<AssetLoadState> state) {
    // Tied to the coroutine's frame, so the count drops on each way out of it.
    struct Counted {
        Counted() { ++s_loading; }
        ~Counted() { --s_loading; }
    } counted;
    try {
        co_await Wait::NextFrame(state->Stop.Token());
    } catch (const CancelledError&) {
        // Released (already done), or the runtime was reset under it.
        Finish(state, AssetLoadStatus::Failed,
               std::make_exception_ptr(CancelledError("The load of " + FirstKey(*state) + " was stopped")));
        co_return;
    }
    // The load can be done already without the wait having thrown; nothing is read then.
    if (state->IsDone()) co_return;
    std::exception_ptr error;
    try {
        Perform(state);
    } catch (...) {
        error = std::current_exception();
    }
    Finish(state, error ? AssetLoadStatus::Failed : AssetLoadStatus::Succeeded, error);
}

}  // namespace

AssetHandle AssetStore::Load(std::string key) { return Start({std::move(key)}, false, false, Filter<Asset>(), {}); }

AssetHandle AssetStore::LoadAll(std::string key, OnEach onEach) {
    return Start({std::move(key)}, true, false, Filter<Asset>(), std::move(onEach));
}

AssetHandle AssetStore::LoadUnion(std::vector<std::string> keys, OnEach onEach) {
    return Start(std::move(keys), true, true, Filter<Asset>(), std::move(onEach));
}

AssetHandle AssetStore::Start(std::vector<std::string> keys, bool many, bool isUnion, KindFilter filter,
                              OnEach onEach) {
    // Refused keys throw here, to the caller, and not later through the handle.
    for (const auto& key : keys) AssetKeys::Validate(key);
    // A union without keys is allowed and succeeds with no assets.
    if (keys.empty() && !isUnion) throw std::invalid_argument("A load needs a key");
    auto state = std::make_shared<AssetLoadState>();
    state->Keys = std::move(keys);
    state->Many = many;
    state->Union = isUnion;
    state->MayBeWanted = std::move(filter.MayBe);
    state->IsWanted = std::move(filter.Is);
    state->WantedName = std::move(filter.Name);
    state->OnEach = std::move(onEach);
    RunLoad(state).Forget();
    return AssetHandle(state);
}

std::shared_ptr<Asset> AssetStore::LoadNow(const std::string& key) { return AssetLoader::Load(key); }

// True for a folder as well as a file. A refused key throws instead of giving false.
bool AssetStore::Exists(const std::string& key) {
    std::error_code ec;
    return std::filesystem::exists(AssetKeys::FileOf(key), ec);
}

int AssetStore::LoadingCount() { return s_loading; }

void AssetStore::Reset() { s_loading = 0; }

std::string AssetStore::NameOfType(const std::type_info& type) {
    if (type == typeid(Asset)) return "asset";
    if (type == typeid(TextAsset)) return "text";
    if (type == typeid(TextureAsset)) return "texture";
    if (type == typeid(PrefabAsset)) return "prefab";
    std::string_view name = AssetTypes::NameOf(type);
    // A type without a registered name gets the general wording, so an error text has no gap in
    // it.
    return name.empty() ? "data asset" : std::string(name);
}

void AssetStore::ThrowWrongKind(const Asset& asset, const std::string& wanted) {
    throw AssetLoadError(asset.Key(), "it is a " + asset.KindName() + ", not a " + wanted);
}

}  // namespace Engine
