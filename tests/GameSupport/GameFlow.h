#pragma once

// The scene "Game" (or the whole game from the start-up scene) played headless with the shipped content and a
// finger: taps are pressed and released where the board camera shows an item, buttons where the screen camera
// shows them, and go through the real pointer, tap recognition, buttons and flow. A copy of the content lets a test add
// or replace level files without touching the shipped ones.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Ref.h"
#include "Engine/UI/ScreenButton.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Support/GameTest.h"

class GameFlowTest : public GameTest {
protected:
    using State = Game::GameController::State;

    void SetUp() override;
    void TearDown() override;

    // Opens the scene "Game" with the player at `level` (in memory, as the debug options set it); runs no frame.
    void OpenGame(int level);
    // Runs until the flow is in `state` (checked after each frame).
    bool RunUntilState(State state, int maxFrames = 1200);
    // Runs until the Game state lets taps through and nothing on the board moves.
    bool RunUntilPlayable(int maxFrames = 1200);

    Engine::Ref<Game::GameController> Flow() const;

    // --- the finger on the board ---
    // Where the board camera shows the middle of an item, and whether its ray meets this item first.
    bool ScreenPointOf(const Engine::Ref<Game::Inventory>& item, Engine::Vector2& at) const;
    // A press and, a frame later, a release on the item.
    void Tap(const Engine::Ref<Game::Inventory>& item);
    std::vector<Engine::Ref<Game::Inventory>> FrontItems() const;
    bool AnythingMoves() const;
    // The kinds still wanted, box by box from the current one, less what flies or waits in the stock.
    std::vector<std::vector<Game::InventoryType>> Demand() const;
    // One careful move; false when there was none to make now.
    bool PlayOneMove();
    // A front item in view that the current box does not want.
    Engine::Ref<Game::Inventory> UnwantedFrontItem() const;
    // Taps unwanted front items first; steps a frame when there is nothing to tap.
    void PlayCarelessly();
    // Plays carefully until the flow leaves the Game state; false when nothing was left to do for too long.
    bool PlayUntilTheGameStateEnds(int maxIdleFrames = 900);
    // Plays the tutorial of level 1 with the finger: the items it points at, then three more taps.
    bool PlayTheTutorial();

    // --- the finger on the screens ---
    // Where the screen camera shows the middle of a button, and whether the pointer would hit it there.
    bool ScreenPointOf(const Engine::Ref<Engine::ScreenButton>& button, Engine::Vector2& at) const;
    // Presses and releases the pointer on a button, as a finger does; fails the test when the button is not
    // where a finger could press it.
    void Press(const Engine::Ref<Engine::ScreenButton>& button);
    // The button at a path of the loaded scenes ("SettingDialog/Window/RetryButton").
    Engine::Ref<Engine::ScreenButton> Button(const std::string& path) const;

    // --- content ---
    // Puts a private copy of the shipped content in place, in which files can be added, replaced or taken away.
    void UseContentOverlay();
    // Takes a file of the copy away ("Resource/SDKParameter.asset").
    void RemoveContent(const std::string& relative);
    void WriteLevel(int level, const std::string& json);
    // The text of a shipped level file.
    static std::string ShippedLevel(int level);

    // Runs frames one at a time, noting each change of the flow's state.
    void Step(int frames = 1);
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200);

    // The states the flow went through, one entry per change, as seen after each frame run through this fixture.
    std::vector<State> states;

    std::filesystem::path contentDir;

private:
    void Record();
};
