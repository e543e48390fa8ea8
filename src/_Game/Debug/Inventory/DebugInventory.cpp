/*
 * Turns a space-separated list of item kinds into a thumbnail grid, either as live cells in a
 * scene or as one composed image. Both paths get their names and textures from GalleryCellsAsync
 * and their grid position from CellSlot, so they agree on order and layout. The scene path runs
 * from OnStarted through CaptureAllAsync, which copies the cell template. The image paths gather
 * rows of pixel pointers and hand them to Compose, which draws them with Place.
 */
#include "_Game/Debug/Inventory/DebugInventory.h"

#include <algorithm>

#include "Engine/Assets/Instantiator.h"
#include "Engine/Assets/SceneFiles.h"
#include "Engine/Fields.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/LayoutRect.h"
#include "_Game/Debug/FinishedMark.h"
#include "_Game/Debug/Ko7/DebugKo7Goal.h"
#include "_Game/Debug/Ko7/DebugKo7GoalCell.h"
#include "_Game/Debug/Ko7/DebugKo7Tools.h"

namespace Game {

namespace {

constexpr Engine::Rgba8 Background{236, 238, 244, 255};

// Lays `picture` over `out` in the square at (x0, y0), scaled to fit and kept in proportion, blended by alpha.
void Place(Engine::Image& out, const Engine::Image& picture, int x0, int y0, int cell) {
    // An empty picture would make the scale below divide by zero.
    if (picture.Width() <= 0 || picture.Height() <= 0) return;
    // The longer side decides the scale: a 192x96 picture in a 96 cell gets scale 0.5, becomes
    // 96x48 and sits 24 pixels down from the cell's top.
    const float scale = static_cast<float>(cell) / static_cast<float>(std::max(picture.Width(), picture.Height()));
    const int w = static_cast<int>(picture.Width() * scale), h = static_cast<int>(picture.Height() * scale);
    const int ox = x0 + (cell - w) / 2, oy = y0 + (cell - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Nearest-pixel sampling; the min keeps a rounded-up division from reading one pixel
            // past the picture's edge.
            const Engine::Rgba8 p = picture.Pixel(std::min(picture.Width() - 1, static_cast<int>(x / scale)),
                                                  std::min(picture.Height() - 1, static_cast<int>(y / scale)));
            const Engine::Rgba8 b = out.Pixel(ox + x, oy + y);
            // Integer blend over what is already there: source 200 over 100 at alpha 51 gives
            // (200*51 + 100*204) / 255 = 120. The result is written opaque.
            auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>((s * p.a + d * (255 - p.a)) / 255); };
            out.SetPixel(ox + x, oy + y, {mix(p.r, b.r), mix(p.g, b.g), mix(p.b, b.b), 255});
        }
}

}  // namespace

void DebugInventory::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_inventoryListText", _inventoryListText);
    v.Field("_cellParent", _cellParent);
    v.Field("_cellTemplate", _cellTemplate);
    v.Field("_columns", _columns);
    v.Field("_spacing", _spacing);
}

void DebugInventory::RegisterScene() {
    Engine::SceneFiles::RegisterOnce(std::string(SceneName), std::string(SceneKey));
}

// Uses a linear search instead of a set, which keeps first-seen order and needs only equality on
// the kind; the cost grows with the square of the list, which suits short tool lists.
std::vector<InventoryType> DebugInventory::Distinct(const std::vector<InventoryType>& kinds) {
    std::vector<InventoryType> distinct;
    for (const InventoryType& kind : kinds)
        if (std::find(distinct.begin(), distinct.end(), kind) == distinct.end()) distinct.push_back(kind);
    return distinct;
}

DebugInventory::Slot DebugInventory::CellSlot(int index, int columns) {
    // Guards the modulo and division against a column count of zero or less. With 3 columns, index
    // 7 lands in column 1, row 2.
    columns = std::max(columns, 1);
    return {index % columns, index / columns};
}

void DebugInventory::PlaceCopy(Engine::SceneComponent& copy, const Engine::SceneComponent& original, int index,
                               int columns, Engine::Vector2 spacing) {
    Engine::Ref<Engine::LayoutRect> to = copy.GetComponent<Engine::LayoutRect>();
    Engine::Ref<Engine::LayoutRect> from = original.GetComponent<Engine::LayoutRect>();
    // Without a rectangle on both sides the copy simply stays where it was instantiated.
    if (!to || !from) return;
    const Slot slot = CellSlot(index, columns);
    const Engine::Vector2 step = from->SizeDelta() + spacing;
    // Y is subtracted because rows go downwards while the anchored position grows upwards. For a
    // 100x120 template with spacing 10 and 3 columns, index 7 moves the copy by (110, -260).
    to->SetAnchoredPosition(from->AnchoredPosition() + Engine::Vector2{static_cast<float>(slot.Column) * step.x,
                                                                       -static_cast<float>(slot.Row) * step.y});
}

// The list text is taken by value so that the coroutine owns it across its suspension.
Engine::Task<std::vector<DebugInventory::GalleryCell>> DebugInventory::GalleryCellsAsync(
    InventoryThumbnailLoader& loader, std::string inventoryListText, Engine::CancellationToken token) {
    // Names and kinds stay parallel, duplicates included, so index i means the same entry in both;
    // only the preload works on the reduced list.
    const std::vector<std::string> names = DebugKo7Tools::SplitNames(inventoryListText);
    std::vector<InventoryType> kinds;
    for (const std::string& name : names) kinds.emplace_back(name);
    co_await loader.Preload(Distinct(kinds), token);
    std::vector<GalleryCell> cells;
    for (size_t i = 0; i < names.size(); ++i) cells.push_back({names[i], loader.GetTexture(kinds[i])});
    co_return cells;
}

void DebugInventory::OnStarted() {
    _targets = DebugKo7Tools::SplitNames(_inventoryListText);
    // Nobody awaits this run; the destroy token ties it to the component's life, and IsFinished
    // tells when it has ended.
    CaptureAllAsync(DestroyToken()).Forget();
}

Engine::Task<void> DebugInventory::CaptureAllAsync(Engine::CancellationToken token) {
    // Declared before anything that can fail or return early, so the flag is set on those exits
    // too.
    const FinishedMark finish(_bFinished);

    // The loader stays with the tool: the cells show its textures for as long as the scene lives.
    _thumbnailLoader = std::make_unique<InventoryThumbnailLoader>();
    const std::vector<GalleryCell> cells = co_await GalleryCellsAsync(*_thumbnailLoader, _inventoryListText, token);
    if (!_cellTemplate) co_return;
    for (size_t i = 0; i < cells.size(); ++i) {
        Engine::Ref<DebugInventoryCell> copy =
            Engine::Instantiator::Instantiate(*_cellTemplate, _cellParent ? _cellParent.Get() : nullptr);
        // The copy is switched on explicitly, so the template itself may stay inactive in the
        // scene.
        copy->Object().SetActive(true);
        PlaceCopy(*copy, *_cellTemplate, static_cast<int>(i), _columns, _spacing);
        // Recorded before Setup, so Cells() already contains a cell whose picture and text are
        // still being filled in.
        _cells.push_back(copy);
        copy->Setup(cells[i].Picture, cells[i].Name);
    }
}

Engine::Image DebugInventory::Compose(const std::vector<std::vector<const Engine::Image*>>& rows, int cell,
                                      int columns) {
    // Starting from at least one column, together with the minimum of one row below, gives a blank
    // single cell for no rows instead of a zero-sized image. Rows of 2 and 5 pictures with 3
    // columns and a cell of 96 give 480x192.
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
    // The loader and the cells live in this coroutine until Compose has returned; the rows hold
    // only raw pointers into their textures' pixels.
    InventoryThumbnailLoader loader;
    const std::vector<GalleryCell> cells = co_await GalleryCellsAsync(loader, inventoryListText, token);
    // The cells go where the scene's gallery puts them.
    std::vector<std::vector<const Engine::Image*>> rows;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Slot slot = CellSlot(static_cast<int>(i), columns);
        if (static_cast<size_t>(slot.Row) >= rows.size()) rows.resize(static_cast<size_t>(slot.Row) + 1);
        auto& row = rows[static_cast<size_t>(slot.Row)];
        // The row grows only as far as its last filled column, so a short final row is fine;
        // Compose pads it with background.
        row.resize(std::max(row.size(), static_cast<size_t>(slot.Column) + 1), nullptr);
        row[static_cast<size_t>(slot.Column)] = cells[i].Picture ? &cells[i].Picture->Pixels() : nullptr;
    }
    co_return Compose(rows, cell, columns);
}

Engine::Task<Engine::Image> DebugInventory::GoalRowsAsync(std::string goals, int slots, int cell,
                                                          Engine::CancellationToken token) {
    InventoryThumbnailLoader loader;
    const auto lists = co_await DebugKo7Goal::GoalPicturesAsync(loader, goals, token);
    std::vector<std::vector<const Engine::Image*>> rows;
    for (const std::vector<std::shared_ptr<Engine::Texture>>& pictures : lists) {
        // Checked before the row is filled, because the loop below writes by index into exactly
        // `slots` entries.
        DebugKo7GoalCell::CheckFits(pictures.size(), static_cast<size_t>(slots));
        // Slots beyond the end of the list keep their null pointer, which Compose leaves as
        // background.
        std::vector<const Engine::Image*> row(static_cast<size_t>(slots), nullptr);
        for (size_t i = 0; i < pictures.size(); ++i) row[i] = pictures[i] ? &pictures[i]->Pixels() : nullptr;
        rows.push_back(std::move(row));
    }
    co_return Compose(rows, cell, slots);
}

}  // namespace Game
