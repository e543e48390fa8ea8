#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/LayoutRect.h"
#include "_Game/Debug/Ko7/DebugKo7GoalCell.h"
#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

namespace Game {

// Tool scene component: lays out goal lists as the packing boxes hold them, one row of thumbnails per list, each
// row a copy of the goal cell template under the content rectangle (`_columns` rows side by side). Goal lists are
// separated by tabs and the item ids of a list by colons ("12:12:7\t3:5"). Runs once from its start; the command line's
// `goals` draws the same rows into a picture (DebugInventory::GoalRowsAsync).
class DebugKo7Goal : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.DebugKo7Goal";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    // The ids of each list, in order; raises std::invalid_argument for a part that is not a decimal whole number
    // (an empty part included).
    static std::vector<std::vector<int>> ParseGoals(std::string_view goals);
    // The item master read, then each list's ids as item kinds; an unknown id ends the task.
    static Engine::Task<std::vector<std::vector<InventoryType>>> GoalKindsAsync(std::string goals,
                                                                                Engine::CancellationToken token);

    // Each list's thumbnails, in list order, preloaded into `loader` (which must outlive the task).
    static Engine::Task<std::vector<std::vector<std::shared_ptr<Engine::Texture>>>> GoalPicturesAsync(
        InventoryThumbnailLoader& loader, std::string goals, Engine::CancellationToken token);

    void SetGoals(std::string goals) { _goals = std::move(goals); }
    // Done once every row is laid out, or the run has failed.
    bool IsFinished() const { return _bFinished; }
    // The rows laid out so far, in list order.
    const std::vector<Engine::Ref<DebugKo7GoalCell>>& Cells() const { return _cells; }

protected:
    void OnStarted() override;

private:
    Engine::Task<void> RunAsync(Engine::CancellationToken token);

    std::string _goals;
    Engine::Ref<Engine::LayoutRect> _content;
    Engine::Ref<DebugKo7GoalCell> _goalCellTemplate;
    int _columns = 1;                // rows side by side
    Engine::Vector2 _spacing{0, 0};  // between two rows, beside the template's own size
    std::unique_ptr<InventoryThumbnailLoader> _thumbnailLoader;
    std::vector<Engine::Ref<DebugKo7GoalCell>> _cells;
    bool _bFinished = false;
};

}  // namespace Game
