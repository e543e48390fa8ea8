#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class ShapeRenderer;

// The shape renderers that are switched on (enabled, on an active object), in the order they were added to their
// objects: the frame builder draws the board from this list instead of searching every component each frame.
// A renderer joins when it is enabled and leaves when it is disabled, destroyed or freed.
class DrawList {
public:
    static void Add(ShapeRenderer& renderer);
    static void Remove(ShapeRenderer& renderer);
    static const std::vector<ShapeRenderer*>& Shapes();

    // A renderer's place in the list: later renderers get larger ones.
    static uint64_t NextOrder();

private:
    static std::vector<ShapeRenderer*>::iterator PlaceOf(const ShapeRenderer& renderer);
};

}  // namespace Engine
