#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CarefulPlayer.h"
#include "Engine/Runtime.h"
#include "_Game/Scripts/Data/Level.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"

namespace LevelCheck {

// The seeds a level file is laid out with: its own seed plus every retry count from 0 to 20, and for the files of
// the repeating tail also the level numbers above the last level that play it (up to level 200).
struct LayoutSeeds {
    static constexpr int MaxRetry = 20;
    static constexpr int LastTailLevel = 200;
    static std::vector<int32_t> For(int file, int32_t fileSeed);
};

// What the checker found for one level file.
struct FileReport {
    int File = 0;
    std::optional<Game::Data::Level> Level;  // absent when the file could not be read
    size_t Kinds = 0;
    int Layouts = 0;  // shelves laid out
    int Rows = 0;     // the deepest row any of them used (1 = the front row only)
    std::vector<std::string> Problems;
};

// Checks the level files against the rules of the content and lays their shelves out, on the headless runtime
// (a driver at the game's frame time). Problems are plain sentences naming the box, the item or the seed.
class LevelChecker {
public:
    explicit LevelChecker(Engine::HeadlessDriver& driver) : _driver(driver) {}

    // Reads the item master into the game's table; false (with the reason in `problem`) when it cannot.
    bool LoadMaster(std::string& problem);
    FileReport CheckFile(int file);

    // The rules every level file keeps: at least one box, one to three goals a box, every goal's kind on the
    // shelf, the shelf holding exactly what the boxes ask for, a known alignment, known item ids with models and
    // thumbnails.
    static std::vector<std::string> ContentProblems(const Game::Data::Level& level);
    // Lays the shelf out with each seed and reports items left unplaced or out of view, rows without a layout
    // and shelves deeper than the board camera shows.
    std::vector<std::string> LayoutProblems(const Game::Data::Level& level, const std::vector<int32_t>& seeds,
                                            int& rows);

    // The deepest row the board camera shows in full (row 0 is the front row).
    static constexpr int MaxRow = 4;
    // Half the width the board camera always shows at the shelf.
    static constexpr float HalfViewWidth = 2.1f / 2;

private:
    template <class T>
    bool Finish(T& task) {
        _driver.RunUntil([&] { return task.IsDone(); }, 600);
        return task.IsDone();
    }

    Engine::HeadlessDriver& _driver;
    Game::InventoryLoader _inventoryLoader;
    Game::AlignmentLoader _alignmentLoader;
};

}  // namespace LevelCheck
