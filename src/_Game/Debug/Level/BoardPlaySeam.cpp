#include "_Game/Debug/Level/BoardPlaySeam.h"

#include <string>

#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"

namespace LevelCheck {

using Engine::Ref;

bool BoardPlaySeam::Open(int level, int retryCount) {
    Game::BoardSceneController::RegisterScene();
    if (!Game::BoardSceneController::LevelExists(level)) return false;
    _level = level;
    _bWon = _bLost = false;
    Game::BoardSceneController::SetStartLevel(level);
    Game::BoardSceneController::SetStartRetryCount(retryCount);
    // The board reads its first level when it starts, in the first frame.
    Engine::SceneManager::LoadNow(std::string(Game::BoardSceneController::SceneName));
    _board = Engine::ComponentRegistry::FindFirst<Game::BoardSceneController>();
    if (!_board) return false;
    _board->OnLevelCleared = [this](int l) { _bWon = _bWon || l == _level; };
    _board->OnLevelFailed = [this](int l) { _bLost = _bLost || l == _level; };
    return true;
}

void BoardPlaySeam::Close() {
    Game::BoardSceneController::SetStartLevel(1);
    Game::BoardSceneController::SetStartRetryCount(0);
    if (_board) {
        _board->OnLevelCleared = nullptr;
        _board->OnLevelFailed = nullptr;
    }
    _board.Reset();
}

bool BoardPlaySeam::IsTapping() const {
    if (!_board || !_board->IsPickEnabled() || _bWon || _bLost) return false;
    auto box = _board->Line()->CurrentPackingBox();
    return !box->IsCompleted() && _board->Picking()->CurrentPackingBox() == box;
}

LevelPlaySeam::Outcome BoardPlaySeam::State() const {
    if (_bWon) return Outcome::Won;
    if (_bLost) return Outcome::Lost;
    return Outcome::Playing;
}

Ref<Game::Shelf::Shelf> BoardPlaySeam::Board() const { return _board ? _board->Board() : Ref<Game::Shelf::Shelf>(); }
Ref<Game::Conveyor> BoardPlaySeam::Line() const { return _board ? _board->Line() : Ref<Game::Conveyor>(); }
Ref<Game::Stock> BoardPlaySeam::Slots() const { return _board ? _board->Slots() : Ref<Game::Stock>(); }

}  // namespace LevelCheck
