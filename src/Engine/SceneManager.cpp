/*
 * Maps scene names to builder functions and replaces the active scene by destroying the old one
 * and running a builder on a fresh one. Load only records a request in the shared state;
 * ApplyPendingLoad later takes it, passes it to LoadNow and then runs the callbacks. The
 * persistent scene lies outside that swap, so objects moved there outlive it. Reset clears both
 * scenes and the pending request but keeps the registrations.
 */
#include "Engine/SceneManager.h"

#include <stdexcept>

#include "Engine/FrameLoop.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"

namespace Engine {
namespace {

struct Entry {
    std::string Name;
    SceneManager::Builder Build;
};

struct State {
    std::vector<Entry> Registered;
    std::unique_ptr<Scene> Active;
    std::unique_ptr<Scene> Persistent;
    bool HasPending = false;
    std::string Pending;
    std::vector<std::function<void()>> PendingCallbacks;
    bool LoadedFirst = false;
};

State& S() {
    static State s;
    return s;
}

const Entry* FindEntry(const std::string& name) {
    for (auto& e : S().Registered)
        if (e.Name == name) return &e;
    return nullptr;
}

// The count is read again on each turn because teardown callbacks can change the roots. `scene`
// refers to the state's own pointer, so ActiveScene still returns the dying scene during those
// callbacks.
void DestroyScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    while (scene->RootCount() > 0) scene->Root(scene->RootCount() - 1)->DestroyImmediate();
    scene.reset();
}

}  // namespace

int SceneManager::Register(std::string name, Builder builder) {
    for (auto& e : S().Registered)
        if (e.Name == name) {
            // A known name gets the new builder and keeps its build index.
            e.Build = std::move(builder);
            return BuildIndexOf(e.Name);
        }
    S().Registered.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(S().Registered.size()) - 1;
}

bool SceneManager::IsRegistered(const std::string& name) { return FindEntry(name) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& r = S().Registered;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].Name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& e : S().Registered) out.push_back(e.Name);
    return out;
}

void SceneManager::Load(const std::string& name, std::function<void()> onLoaded) {
    if (!FindEntry(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    S().HasPending = true;
    // A later request replaces the name but adds its callback: Load("A", f) then Load("B", g)
    // builds only B, then runs f and g.
    S().Pending = name;
    if (onLoaded) S().PendingCallbacks.push_back(std::move(onLoaded));
}

void SceneManager::Load(int buildIndex, std::function<void()> onLoaded) {
    auto& r = S().Registered;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(r.size()))
        throw std::out_of_range("Scene build index " + std::to_string(buildIndex) + " is not registered");
    Load(r[buildIndex].Name, std::move(onLoaded));
}

bool SceneManager::IsLoadPending() { return S().HasPending; }

void SceneManager::LoadNow(const std::string& name) {
    const Entry* entry = FindEntry(name);
    if (!entry) throw std::invalid_argument("Scene '" + name + "' is not registered");
    // Copied because teardown callbacks or the builder may call Register, which can reallocate the
    // list and leave `entry` dangling.
    Builder build = entry->Build;
    DestroyScene(S().Active);
    S().Active = std::make_unique<Scene>(name, BuildIndexOf(name));
    SceneObject::BeginBuild();
    try {
        if (build) build(*S().Active);
    } catch (...) {
        // The build depth must drop even when the builder throws, or later components would stay
        // held back.
        SceneObject::EndBuild();
        throw;
    }
    SceneObject::EndBuild();
    bool first = !S().LoadedFirst;
    // Set before the layers' steps run, so a load made by one of them does not run them again.
    S().LoadedFirst = true;
    if (first) Runtime::RunAfterFirstSceneLoaded();
}

void SceneManager::ApplyPendingLoad() {
    if (!S().HasPending) return;
    S().HasPending = false;
    std::string name = S().Pending;
    // The request is taken out before loading, so a Load made by the builder or a callback counts
    // as a new one.
    auto callbacks = std::move(S().PendingCallbacks);
    S().PendingCallbacks.clear();
    LoadNow(name);
    for (auto& cb : callbacks) cb();
}

Scene& SceneManager::ActiveScene() {
    if (!S().Active) S().Active = std::make_unique<Scene>("Untitled", -1);
    return *S().Active;
}

Scene& SceneManager::PersistentScene() {
    if (!S().Persistent) S().Persistent = std::make_unique<Scene>("Persistent", -1);
    return *S().Persistent;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = object.Root().Get();
    // The null test keeps a root without a scene from matching a persistent scene not created yet.
    if (root->OwnerScene() == S().Persistent.get() && S().Persistent) return;
    auto owned = root->DetachFromOwner();
    if (owned) PersistentScene().AdoptRoot(std::move(owned));
}

bool SceneManager::HasLoadedFirstScene() { return S().LoadedFirst; }

void SceneManager::Reset() {
    DestroyScene(S().Active);
    DestroyScene(S().Persistent);
    S().HasPending = false;
    S().Pending.clear();
    S().PendingCallbacks.clear();
    S().LoadedFirst = false;
}

}  // namespace Engine
