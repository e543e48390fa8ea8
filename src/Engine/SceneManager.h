#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene.h"

namespace Engine {

// Registered scenes by name and build index, and loading them in single mode (the old scene's objects are
// destroyed). A load asked for during a frame is applied at that frame's end.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers a scene; build indices follow registration order (index 0 is the start-up scene).
    static int Register(std::string name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static std::vector<std::string> RegisteredNames();

    // Loads at the end of the current frame; the callback runs once the new scene is built.
    static void Load(const std::string& name, std::function<void()> onLoaded = {});
    static void Load(int buildIndex, std::function<void()> onLoaded = {});
    // Loads now (start-up, tools, tests).
    static void LoadNow(const std::string& name);
    static bool IsLoadPending();

    // The scene new root objects go to. Always exists (an empty "Untitled" scene before any load).
    static Scene& ActiveScene();
    // Objects moved here survive scene loads.
    static Scene& PersistentScene();
    static void KeepAcrossLoads(SceneObject& object);
    static bool HasLoadedFirstScene();

    // Runs from the frame loop's last step.
    static void ApplyPendingLoad();
    static void Reset();
};

}  // namespace Engine
