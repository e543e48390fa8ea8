#pragma once

#include <string>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"

namespace Game {

// Fetches the text of a content file (a level, the item master) from the asset store. With several text assets
// under one key (a folder), the last one delivered wins.
class ContentTextLoader {
public:
    // Fails with the store's error (naming the key) or with the cancellation of the token. The load is let go of
    // however the wait ends, so nothing stays held for a file that was never used.
    static Engine::Task<std::string> LoadText(std::string path, Engine::CancellationToken token);
};

}  // namespace Game
