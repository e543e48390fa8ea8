#pragma once

#include "LevelPlaySeam.h"
#include "_Game/Scripts/GameController.h"

namespace LevelCheck {

// The seam over the scene "Game": its level flow plays the level (the tutorial on the first one), and a full
// stock shows the stock-full dialog, whose expansion the checker may take once; a full stock with no expansion
// left ends the checker's game there.
class BoardPlaySeam : public LevelPlaySeam {
public:
    bool Open(int level, int retryCount) override;
    void Close() override;
    bool IsTapping() const override;
    Outcome State() const override;
    bool ExpansionButton(Engine::Vector2& at) const override;
    std::vector<Engine::Ref<Game::Inventory>> Pointed() const override;
    Engine::Ref<Game::Shelf::Shelf> Board() const override;
    Engine::Ref<Game::Conveyor> Line() const override;
    Engine::Ref<Game::Stock> Slots() const override;

private:
    Engine::Ref<Game::GameController> _flow;
    int _level = 0;
};

}  // namespace LevelCheck
