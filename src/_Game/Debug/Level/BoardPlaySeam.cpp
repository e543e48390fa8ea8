/*
 * Runs a level in the real game scene and turns the state of its flow into the answers the level
 * player works from. Open loads the scene and keeps the flow; the queries then read that flow
 * live, so they change as frames run. A player asks State first, then IsTapping, and reads the
 * board after both allow it. Without a flow, State says Playing and IsTapping says false, so a
 * caller just waits.
 */
#include "_Game/Debug/Level/BoardPlaySeam.h"

#include <string>

#include <fmt/format.h>

#include "Engine/Assets/AssetStore.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenButton.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/UI/Scripts/UIStockFull.h"

namespace LevelCheck {

using Engine::Ref;
using FlowState = Game::GameController::State;

namespace {
// The stock-full dialog's expand button while the dialog waits for an answer and offers it.
Ref<Engine::ScreenButton> OfferedExpansion() {
    auto dialog = Game::UIStockFull::Instance();
    // Show is the result of a dialog nobody has answered yet; once it changes, the button is no
    // longer offered even if it is still on screen.
    if (!dialog || dialog->Result() != Game::UIStockFull::ResultType::Show) return {};
    for (const auto& button : dialog->Object().GetComponentsInChildren<Engine::ScreenButton>(false))
        if (button->Object().Name() == "ExpandButton" && button->Object().ActiveInHierarchy()) return button;
    return {};
}
}  // namespace

bool BoardPlaySeam::Open(int level, int retryCount) {
    const int file = Game::LevelInfo::LevelFile(level);
    if (level < 1 || !Engine::AssetStore::Exists(fmt::format(fmt::runtime(Game::LevelLoader::LevelPath), file)))
        return false;
    _level = level;
    // The flow reads the player's level and retries when it starts, in the first frame; nothing is saved.
    Engine::SceneManager::LoadNow(std::string(Game::GameController::SceneName));
    auto& player = Game::SaveData::PlayerDataSaver::Instance().Data();
    player.Level = level;
    player.RetryCountInLevel = retryCount;
    // Open fails here when the loaded scene holds no GameController.
    _flow = Engine::ComponentRegistry::FindFirst<Game::GameController>();
    return static_cast<bool>(_flow);
}

// This lets go of the flow but does not unload the scene.
void BoardPlaySeam::Close() { _flow.Reset(); }

bool BoardPlaySeam::IsTapping() const {
    if (!_flow || State() != Outcome::Playing) return false;
    // The tutorial state is accepted without IsPickEnabled, which is asked for in the Game state
    // alone.
    const bool game = _flow->CurrentState() == FlowState::Game && _flow->GetContext().IsPickEnabled;
    if (!game && _flow->CurrentState() != FlowState::Tutorial) return false;
    auto box = _flow->GetConveyor()->CurrentPackingBox();
    // Picking must be filling the very box the belt has at the front, and that box must still have
    // room; otherwise a tap could be spent between two boxes.
    return !box->IsCompleted() && _flow->Picking()->CurrentPackingBox() == box;
}

LevelPlaySeam::Outcome BoardPlaySeam::State() const {
    if (!_flow) return Outcome::Playing;
    const FlowState state = _flow->CurrentState();
    // The level number counts as well as the Result state: with level 5 opened, a display level of
    // 6 means won, whatever state the flow is in by then.
    if (state == FlowState::Result || _flow->GetLevelInfo().DisplayLevel() > _level) return Outcome::Won;
    if (state == FlowState::StockFull) {
        auto dialog = Game::UIStockFull::Instance();
        // Seven items in a waiting dialog end the game, while six give StockFull. A dialog that is
        // missing or already answered also gives StockFull, so the player keeps waiting.
        if (dialog && dialog->Result() == Game::UIStockFull::ResultType::Show && dialog->Inventories().size() >= 7)
            return Outcome::Lost;
        return Outcome::StockFull;
    }
    return Outcome::Playing;
}

bool BoardPlaySeam::ExpansionButton(Engine::Vector2& at) const {
    Ref<Engine::ScreenButton> button = OfferedExpansion();
    if (!button) return false;
    // The mean of corners 0 and 2, which lie opposite each other, is the middle of the button.
    const auto corners = button->GetComponent<Engine::LayoutRect>()->WorldCorners();
    auto camera = Engine::Canvas::Of(button->Object())->EventCamera();
    if (!camera) return false;
    const Engine::Vector3 p = camera->ProjectToScreen((corners[0] + corners[2]) * 0.5f);
    at = {p.x, p.y};
    return true;
}

// The tutorial points at the first three items of the shelf, and takes taps on them alone.
std::vector<Ref<Game::Inventory>> BoardPlaySeam::Pointed() const {
    std::vector<Ref<Game::Inventory>> pointed;
    if (!_flow || _flow->CurrentState() != FlowState::Tutorial) return pointed;
    const auto& items = _flow->GetShelf()->Inventories();
    // The limit is on entries, not on unpacked items: with entry 0 packed, entries 1 and 2 are
    // returned and entry 3 is not.
    for (size_t i = 0; i < items.size() && i < 3; ++i)
        if (items[i] && items[i]->CurrentStatus() != Game::Inventory::Status::Pack) pointed.push_back(items[i]);
    return pointed;
}

// These three give an empty reference without a flow, so check IsTapping before using them.
Ref<Game::Shelf::Shelf> BoardPlaySeam::Board() const { return _flow ? _flow->GetShelf() : Ref<Game::Shelf::Shelf>(); }
Ref<Game::Conveyor> BoardPlaySeam::Line() const { return _flow ? _flow->GetConveyor() : Ref<Game::Conveyor>(); }
Ref<Game::Stock> BoardPlaySeam::Slots() const { return _flow ? _flow->GetStock() : Ref<Game::Stock>(); }

}  // namespace LevelCheck
