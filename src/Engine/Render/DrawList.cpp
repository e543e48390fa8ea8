#include "Engine/Render/DrawList.h"

#include <algorithm>

#include "Engine/Render/ShapeRenderer.h"

namespace Engine {
namespace {

// Never freed: objects that outlive the scenes (a tool's statics) still leave it on their way out.
std::vector<ShapeRenderer*>& List() {
    static auto* list = new std::vector<ShapeRenderer*>;
    return *list;
}

uint64_t s_nextOrder = 0;

}  // namespace

// Renderers keep the order they were added in, which is also the order a scene-wide search finds them.
std::vector<ShapeRenderer*>::iterator DrawList::PlaceOf(const ShapeRenderer& renderer) {
    auto& list = List();
    return std::lower_bound(list.begin(), list.end(), renderer._drawOrder,
                            [](const ShapeRenderer* r, uint64_t order) { return r->_drawOrder < order; });
}

void DrawList::Add(ShapeRenderer& renderer) {
    if (renderer._bListed) return;
    renderer._bListed = true;
    auto& list = List();
    // Usually the newest renderer: it goes last.
    if (list.empty() || list.back()->_drawOrder < renderer._drawOrder)
        list.push_back(&renderer);
    else
        list.insert(PlaceOf(renderer), &renderer);
}

void DrawList::Remove(ShapeRenderer& renderer) {
    if (!renderer._bListed) return;
    renderer._bListed = false;
    auto it = PlaceOf(renderer);
    if (it != List().end() && *it == &renderer) List().erase(it);
}

const std::vector<ShapeRenderer*>& DrawList::Shapes() { return List(); }

uint64_t DrawList::NextOrder() { return s_nextOrder++; }

}  // namespace Engine
