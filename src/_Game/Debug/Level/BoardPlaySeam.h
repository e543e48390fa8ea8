#pragma once

#include "LevelPlaySeam.h"
#include "_Game/Board/BoardSceneController.h"

namespace LevelCheck {

// The seam over the board scene: it plays a level with no screens, and on a full stock starts the level again
// without offering the expansion, so a full stock ends the checker's game there.
class BoardPlaySeam : public LevelPlaySeam {
public:
    bool Open(int level, int retryCount) override;
    void Close() override;
    bool IsTapping() const override;
    Outcome State() const override;
    bool ExpansionButton(Engine::Vector2&) const override { return false; }
    Engine::Ref<Game::Shelf::Shelf> Board() const override;
    Engine::Ref<Game::Conveyor> Line() const override;
    Engine::Ref<Game::Stock> Slots() const override;

private:
    Engine::Ref<Game::BoardSceneController> _board;
    int _level = 0;
    bool _bWon = false;
    bool _bLost = false;
};

}  // namespace LevelCheck
