#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"
#include "_Game/Scripts/Shelf/Shelf.h"

namespace Game::DebugLevel {

// Tool scene component of the scene "DebugLevel": builds the shelf of each level from `_levelBegin` to
// `_levelEnd` exactly as the game seeds a first try of it (no retries added; never the first level's teaching
// layout) under the header, and writes a picture of the screen per level to Capture/Level/{level}.jpg beside the
// content folder. Runs once from its start; `shelfpack-tools level-captures` runs the same scene.
class DebugLevel : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.DebugLevel.DebugLevel";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    static constexpr std::string_view SceneName = "DebugLevel";
    static constexpr std::string_view SceneKey = "Assets/_Game/Debug/DebugLevel.scene";
    static void RegisterScene();

    // One picture taken: the level, the file it played and the shelf's seed.
    struct Shot {
        int Level = 0, File = 0;
        int32_t Seed = 0;
        std::string Path;
    };

    void SetRange(int begin, int end) {
        _levelBegin = begin;
        _levelEnd = end;
    }
    const std::vector<Shot>& Shots() const { return _shots; }
    // Done once the range is captured, or the run has failed.
    bool IsFinished() const { return _bFinished; }

protected:
    void OnStarted() override;

private:
    Engine::Task<void> CaptureLevel(Engine::CancellationToken ct);

    int _levelBegin = 1, _levelEnd = 1;
    Engine::Ref<Game::Shelf::Shelf> _shelf;
    AlignmentLoader _alignmentLoader;
    InventoryLoader _inventoryLoader;
    InventoryThumbnailLoader _inventoryThumbnailLoader;
    std::vector<Shot> _shots;
    bool _bFinished = false;
};

}  // namespace Game::DebugLevel
