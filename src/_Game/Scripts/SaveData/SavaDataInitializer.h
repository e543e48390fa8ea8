#pragma once

namespace Game::SaveData {

// Installs the save password of this build, right after the first scene has loaded and before any save is read.
class SavaDataInitializer {
public:
    static void Initialize();
};

}  // namespace Game::SaveData
