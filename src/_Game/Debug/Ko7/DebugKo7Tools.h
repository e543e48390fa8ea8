#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/SceneComponent.h"

namespace Game {

// Tool scene component: on start, writes to the log the width of every listed item kind (names split on single
// spaces; two spaces give an empty name, which the caches then refuse). The command line's `widths` runs the
// same list through ListInventory.
class DebugKo7Tools : public Engine::SceneComponent {
public:
    static constexpr std::string_view FullTypeName = "Game.DebugKo7Tools";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& v) override;

    void SetInventoryListText(std::string text) { _inventoryListText = std::move(text); }

    static std::vector<std::string> SplitNames(std::string_view text);
    // "{name} {width}" for each kind no wider than `maxWidth` (0.2, 0.3, 0.4 or 0.6 world units), in list order,
    // written to the log as one info line and returned; a kind the content does not have ends the task.
    static Engine::Task<std::string> ListInventory(std::string inventoryListText, float maxWidth,
                                                   Engine::CancellationToken token);

protected:
    void OnStarted() override;

private:
    std::string _inventoryListText;
};

}  // namespace Game
