#pragma once

#include <string>

namespace Engine {

// Scenes built from scene files: loading such a scene reads its file through the asset store and copies the
// file's top objects into it, in order. Registered like any other scene, by name.
class SceneFiles {
public:
    // Gives the build index, as SceneManager::Register does.
    static int Register(std::string sceneName, std::string key);
    // Registers the scene file under the name unless a scene of that name is registered already (whatever was put
    // in place first, a test's own scene say, stays).
    static void RegisterOnce(const std::string& sceneName, std::string key);
};

}  // namespace Engine
