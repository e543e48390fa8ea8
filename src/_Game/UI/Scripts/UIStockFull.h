#pragma once

#include <string_view>
#include <vector>

#include "Engine/Ref.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/SceneSingleton.h"
#include "_Game/UI/Scripts/UIAppButton.h"
#include "_Game/UI/Scripts/UISimpleDialog.h"

namespace Game {

// The stock-full dialog: the parked items stand in it as still 3D copies, one per stock slot, and it offers to
// make the stock two slots bigger (once, while fewer than seven are parked) or to play the level again.
class UIStockFull : public SceneSingleton<UIStockFull> {
public:
    static constexpr std::string_view FullTypeName = "Game.UIStockFull";
    std::string_view TypeName() const override { return FullTypeName; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    enum class ResultType : int { Close = 0, Show = 1, Expand = 2, Retry = 3 };

    ResultType Result() const { return _result; }
    // Shows the dialog with a copy of each listed kind's model, in stock-slot order.
    void Show(const InventoryLoader& inventoryLoader, const std::vector<InventoryType>& inventoryTypes);
    void Hide();

    // The copies shown now.
    const std::vector<Engine::Ref<Inventory>>& Inventories() const { return _inventories; }

protected:
    void OnCreated() override;

private:
    static void SetGameLayerRecursive(Engine::SceneObject& go, int layer);

    Engine::Ref<UISimpleDialog> _dialog;
    Engine::Ref<UIAppButton> _expandButton;
    Engine::Ref<UIAppButton> _retryButton;
    Engine::Ref<Engine::SceneObject> _inventoryParent;
    std::vector<Engine::Ref<Engine::SceneObject>> _inventoryPositions;
    std::vector<Engine::Ref<Inventory>> _inventories;
    ResultType _result = ResultType::Close;
};

}  // namespace Game
