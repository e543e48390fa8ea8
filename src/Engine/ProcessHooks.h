#pragma once

#include <functional>

namespace Engine {

// Process-wide moments game code hooks into. "Before the first scene" resets every lazy singleton and cache
// (tests run it between cases); "after the first scene has loaded" runs once the first scene is built, before
// any of its components has started.
class ProcessHooks {
public:
    static void OnBeforeFirstScene(std::function<void()> reset);
    static void OnAfterFirstSceneLoaded(std::function<void()> hook);
    static void RunBeforeFirstScene();
    static void RunAfterFirstSceneLoaded();
};

// Registers a hook from a static initializer: `static Engine::BeforeFirstSceneHook s_reset([] { ... });`
struct BeforeFirstSceneHook {
    explicit BeforeFirstSceneHook(std::function<void()> fn) { ProcessHooks::OnBeforeFirstScene(std::move(fn)); }
};
struct AfterFirstSceneLoadedHook {
    explicit AfterFirstSceneLoadedHook(std::function<void()> fn) {
        ProcessHooks::OnAfterFirstSceneLoaded(std::move(fn));
    }
};

}  // namespace Engine
