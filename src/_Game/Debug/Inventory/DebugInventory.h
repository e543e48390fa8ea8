#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Render/Image.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "_Game/Debug/Inventory/DebugInventoryCell.h"
#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

namespace Game {

// Tool scene component: lays out a gallery of the thumbnails of a list of item kinds (names split on single
// spaces), one copy of the cell template per name under the cell parent, `_columns` to a row. Runs once from its
// start. The scene "DebugGallery" shows it beside the goal rows (DebugKo7Goal); the command line's `gallery` and
// `goals` draw the same cells into one picture (GalleryAsync, GoalRowsAsync).
class DebugInventory : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.DebugInventory";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    static constexpr std::string_view SceneName = "DebugGallery";
    static constexpr std::string_view SceneKey = "Assets/_Game/Debug/DebugGallery.scene";
    static void RegisterScene();

    static constexpr int DefaultCell = 96;

    // --- what the scene and the pictures share ---
    // Each kind once, in the order of its first place.
    static std::vector<InventoryType> Distinct(const std::vector<InventoryType>& kinds);
    // Where cell `index` goes in a grid `columns` wide: its column and its row from the top.
    struct Slot {
        int Column = 0, Row = 0;
    };
    static Slot CellSlot(int index, int columns);
    // One gallery cell: a listed name and its kind's thumbnail (none when the kind has no thumbnail).
    struct GalleryCell {
        std::string Name;
        std::shared_ptr<Engine::Texture> Picture;
    };
    // The names of `inventoryListText` (split on single spaces) with their thumbnails, in list order, preloaded
    // into `loader` (which must outlive the task); a name the content does not know ends the task.
    static Engine::Task<std::vector<GalleryCell>> GalleryCellsAsync(InventoryThumbnailLoader& loader,
                                                                    std::string inventoryListText,
                                                                    Engine::CancellationToken token);
    // Moves `copy`'s rectangle to cell `index` of the grid that `original` (a rectangle with its anchors at one
    // point) starts at the top left of: one template size and `spacing` per step.
    static void PlaceCopy(Engine::SceneComponent& copy, const Engine::SceneComponent& original, int index, int columns,
                          Engine::Vector2 spacing);

    // --- the pictures of the command line ---
    // Rows of pictures, each scaled into a square cell, on a light background; the picture is as wide as the
    // longest row (or `columns` cells, when more) and one cell high per row. Empty slots stay background.
    static Engine::Image Compose(const std::vector<std::vector<const Engine::Image*>>& rows, int cell, int columns);
    // The thumbnails of the kinds named in `inventoryListText`, `columns` to a row.
    static Engine::Task<Engine::Image> GalleryAsync(std::string inventoryListText, int cell, int columns,
                                                    Engine::CancellationToken token);
    // The goal lists of `goals` (see DebugKo7Goal), each in a row of `slots` pictures; a list longer than the row
    // ends the task (DebugKo7GoalCell::CheckFits).
    static Engine::Task<Engine::Image> GoalRowsAsync(std::string goals, int slots, int cell,
                                                     Engine::CancellationToken token);

    void SetInventoryListText(std::string text) { _inventoryListText = std::move(text); }
    // Done once every cell is laid out, or the run has failed.
    bool IsFinished() const { return _bFinished; }
    // The cells laid out so far, in list order.
    const std::vector<Engine::Ref<DebugInventoryCell>>& Cells() const { return _cells; }

protected:
    void OnStarted() override;

private:
    Engine::Task<void> CaptureAllAsync(Engine::CancellationToken token);

    std::string _inventoryListText;
    Engine::Ref<Engine::SceneObject> _cellParent;
    Engine::Ref<DebugInventoryCell> _cellTemplate;
    int _columns = 6;
    Engine::Vector2 _spacing{0, 0};  // between two cells, beside the template's own size
    std::unique_ptr<InventoryThumbnailLoader> _thumbnailLoader;
    std::vector<std::string> _targets;
    std::vector<Engine::Ref<DebugInventoryCell>> _cells;
    bool _bFinished = false;
};

}  // namespace Game
