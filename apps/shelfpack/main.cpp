// ShelfPack on the desktop: the portrait window (or --headless), run from the command line; --help lists the
// options. The game's scenes register themselves; the first one registered is the start-up scene.

#include "Engine/Platform/SDL/DesktopRunner.h"
#include "Engine/SceneManager.h"

int main(int argc, char** argv) {
    auto scenes = Engine::SceneManager::RegisteredNames();
    return Engine::DesktopRunner::Main(argc, argv, scenes.empty() ? std::string() : scenes.front());
}
