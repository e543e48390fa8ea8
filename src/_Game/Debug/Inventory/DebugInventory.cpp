#include "_Game/Debug/Inventory/DebugInventory.h"

#include <algorithm>
#include <memory>

#include "Engine/Render/Texture.h"
#include "_Game/Debug/Ko7/DebugKo7Tools.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

namespace Game {

namespace {

constexpr Engine::Rgba8 Background{236, 238, 244, 255};

// Lays `picture` over `out` in the square at (x0, y0), scaled to fit and kept in proportion, blended by alpha.
void Place(Engine::Image& out, const Engine::Image& picture, int x0, int y0, int cell) {
    if (picture.Width() <= 0 || picture.Height() <= 0) return;
    const float scale = static_cast<float>(cell) / static_cast<float>(std::max(picture.Width(), picture.Height()));
    const int w = static_cast<int>(picture.Width() * scale), h = static_cast<int>(picture.Height() * scale);
    const int ox = x0 + (cell - w) / 2, oy = y0 + (cell - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Engine::Rgba8 p = picture.Pixel(std::min(picture.Width() - 1, static_cast<int>(x / scale)),
                                                  std::min(picture.Height() - 1, static_cast<int>(y / scale)));
            const Engine::Rgba8 b = out.Pixel(ox + x, oy + y);
            auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>((s * p.a + d * (255 - p.a)) / 255); };
            out.SetPixel(ox + x, oy + y, {mix(p.r, b.r), mix(p.g, b.g), mix(p.b, b.b), 255});
        }
}

std::vector<InventoryType> Distinct(const std::vector<InventoryType>& kinds) {
    std::vector<InventoryType> distinct;
    for (const InventoryType& kind : kinds)
        if (std::find(distinct.begin(), distinct.end(), kind) == distinct.end()) distinct.push_back(kind);
    return distinct;
}

}  // namespace

Engine::Image DebugInventory::Compose(const std::vector<std::vector<const Engine::Image*>>& rows, int cell,
                                      int columns) {
    size_t widest = static_cast<size_t>(std::max(columns, 1));
    for (const auto& row : rows) widest = std::max(widest, row.size());
    Engine::Image out(static_cast<int>(widest) * cell, std::max<int>(1, static_cast<int>(rows.size())) * cell,
                      Background);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c]) Place(out, *rows[r][c], static_cast<int>(c) * cell, static_cast<int>(r) * cell, cell);
    return out;
}

Engine::Task<Engine::Image> DebugInventory::GalleryAsync(std::string inventoryListText, int cell, int columns,
                                                         Engine::CancellationToken token) {
    std::vector<InventoryType> kinds;
    for (const std::string& name : DebugKo7Tools::SplitNames(inventoryListText)) kinds.emplace_back(name);
    InventoryThumbnailLoader loader;
    co_await loader.Preload(Distinct(kinds), token);
    std::vector<std::shared_ptr<Engine::Texture>> textures;
    for (const InventoryType& kind : kinds) textures.push_back(loader.GetTexture(kind));
    std::vector<std::vector<const Engine::Image*>> rows;
    for (size_t i = 0; i < textures.size(); ++i) {
        if (i % static_cast<size_t>(columns) == 0) rows.emplace_back();
        rows.back().push_back(textures[i] ? &textures[i]->Pixels() : nullptr);
    }
    co_return Compose(rows, cell, columns);
}

Engine::Task<Engine::Image> DebugInventory::GoalRowsAsync(std::string goals, int slots, int cell,
                                                          Engine::CancellationToken token) {
    InventoryThumbnailLoader loader;
    co_await InventoryMaster::Load(token);
    std::vector<std::vector<InventoryType>> lists;
    std::vector<InventoryType> all;
    for (const std::vector<int>& ids : DebugKo7Goal::ParseGoals(goals)) {
        std::vector<InventoryType> kinds;
        for (int id : ids) kinds.push_back(InventoryMaster::GetInventoryType(id));
        all.insert(all.end(), kinds.begin(), kinds.end());
        lists.push_back(std::move(kinds));
    }
    co_await loader.Preload(Distinct(all), token);
    std::vector<std::shared_ptr<Engine::Texture>> keep;
    std::vector<std::vector<const Engine::Image*>> rows;
    for (const std::vector<InventoryType>& kinds : lists) {
        DebugKo7GoalCell row(slots);
        const int shown = row.Setup(static_cast<int>(kinds.size()));
        std::vector<const Engine::Image*> pictures(static_cast<size_t>(slots), nullptr);
        for (int i = 0; i < shown; ++i) {
            keep.push_back(loader.GetTexture(kinds[static_cast<size_t>(i)]));
            pictures[static_cast<size_t>(i)] = keep.back() ? &keep.back()->Pixels() : nullptr;
        }
        rows.push_back(std::move(pictures));
    }
    co_return Compose(rows, cell, slots);
}

}  // namespace Game
