#pragma once

#include <string>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/Render/Image.h"

namespace Game {

// Contact pictures of the item thumbnails: a gallery of a list of kinds, and the goal lists as the boxes show
// them, one row per list.
class DebugInventory {
public:
    static constexpr int DefaultCell = 96;

    // Rows of pictures, each scaled into a square cell, on a light background; the picture is as wide as the
    // longest row (or `columns` cells, when more) and one cell high per row. Empty slots stay background.
    static Engine::Image Compose(const std::vector<std::vector<const Engine::Image*>>& rows, int cell, int columns);

    // The thumbnails of the kinds named in `inventoryListText` (split on single spaces), `columns` to a row.
    static Engine::Task<Engine::Image> GalleryAsync(std::string inventoryListText, int cell, int columns,
                                                    Engine::CancellationToken token);
    // The goal lists of `goals` (see DebugKo7Goal), each in a row of `slots` pictures.
    static Engine::Task<Engine::Image> GoalRowsAsync(std::string goals, int slots, int cell,
                                                     Engine::CancellationToken token);
};

}  // namespace Game
