/*
 * Fills the stock-full dialog with copies of the parked items' models and stores the player's
 * choice for a caller to poll through Result(). Show adds to the list of copies and Hide destroys
 * and clears them, so a Hide belongs between two Shows. Hide leaves the result as it was.
 */
#include "_Game/UI/Scripts/UIStockFull.h"

#include "Engine/Assets/Instantiator.h"
#include "Engine/Fields.h"
#include "Engine/Layers.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Data/Global.h"

namespace Game {

void UIStockFull::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_dialog", _dialog);
    v.Field("_expandButton", _expandButton);
    v.Field("_retryButton", _retryButton);
    v.Field("_inventoryParent", _inventoryParent);
    v.Field("_inventoryPositions", _inventoryPositions);
}

void UIStockFull::OnCreated() {
    if (!_dialog) _dialog = GetComponent<UISimpleDialog>();
    Engine::Ref<UIStockFull> self(this);
    if (_expandButton) {
        _expandButton->OnClickWithInterval.Add([self] {
            if (self) self->_result = ResultType::Expand;
        });
    }
    if (_retryButton) {
        _retryButton->OnClickWithInterval.Add([self] {
            if (self) self->_result = ResultType::Retry;
        });
    }
}

void UIStockFull::Show(const InventoryLoader& inventoryLoader, const std::vector<InventoryType>& inventoryTypes) {
    _result = ResultType::Show;
    if (_dialog) _dialog->Show();
    const int uiLayer = Engine::Layers::NameToLayer("UI");
    for (size_t i = 0; i < _inventoryPositions.size(); ++i) {
        const Engine::Ref<Engine::SceneObject>& position = _inventoryPositions[i];
        // An unset position is skipped together with its kind; the later kinds keep their own
        // places.
        if (!position) continue;
        // Positions beyond the list are switched off: with three kinds and five positions, indexes
        // 3 and 4 go dark.
        if (i >= inventoryTypes.size()) {
            position->SetActive(false);
            continue;
        }
        position->SetActive(true);
        // A kind the loader does not hold raises its missing-kind error here, with the dialog already open.
        Engine::Ref<Inventory> model = inventoryLoader.GetInventoryTemplate(inventoryTypes[i]);
        Engine::Ref<Inventory> copy = Engine::Instantiator::Instantiate(*model, _inventoryParent);
        _inventories.push_back(copy);
        Engine::SceneObject& go = copy->Object();
        // The copy hangs under _inventoryParent, not under its position, so the placement is
        // carried over by hand. The scale is carried over as a local number and so counts relative
        // to that parent.
        go.SetPosition(position->Position());
        go.SetRotation(position->Rotation());
        go.SetLocalScale(position->LocalScale());
        // On the screen camera's layer only: the board's tap ray and sensors never see a copy.
        SetGameLayerRecursive(go, uiLayer);
    }
    // Offered only while the list is shorter than MaxNum; at MaxNum or above, retry is the only
    // choice left.
    if (_expandButton)
        _expandButton->Object().SetActive(inventoryTypes.size() < static_cast<size_t>(Global::Stock::MaxNum));
}

void UIStockFull::Hide() {
    for (const auto& copy : _inventories)
        if (copy) copy->Object().Destroy();
    _inventories.clear();
    if (_dialog) _dialog->Hide();
}

void UIStockFull::SetGameLayerRecursive(Engine::SceneObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.ChildCount(); ++i) SetGameLayerRecursive(*go.Child(i), layer);
}

}  // namespace Game
