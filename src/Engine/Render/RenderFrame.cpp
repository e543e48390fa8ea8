/*
 * Sorts indices rather than the passes or overlays themselves, so the frame stays unchanged and no
 * draw lists are moved.
 */
#include "Engine/Render/RenderFrame.h"

#include <algorithm>
#include <numeric>

namespace Engine {

std::vector<int> RenderFrame::DrawOrder() const {
    std::vector<int> order(Passes.size());
    std::iota(order.begin(), order.end(), 0);
    // Depths 1, 0, 1 give the order 1, 0, 2: the stable sort keeps ties as added.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Passes[a].Depth < Passes[b].Depth; });
    return order;
}

std::vector<int> CameraPass::OverlayOrder() const {
    std::vector<int> order(Overlay.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return Overlay[a].SortingOrder < Overlay[b].SortingOrder; });
    return order;
}

}  // namespace Engine
