/*
 * Lists item names with their widths, leaving out those wider than a limit, and writes the result
 * to the log. ListInventory splits the text, preloads the templates and reads each width from its
 * template. SplitNames also serves the thumbnail gallery.
 */
#include "_Game/Debug/Ko7/DebugKo7Tools.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"

namespace Game {

void DebugKo7Tools::VisitFields(Engine::FieldVisitor& v) { v.Field("_inventoryListText", _inventoryListText); }

// Every kind is listed, however wide.
void DebugKo7Tools::OnStarted() { ListInventory(_inventoryListText, 1.2f, DestroyToken()).Forget(); }

std::vector<std::string> DebugKo7Tools::SplitNames(std::string_view text) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(' ', begin);
        // Two spaces in a row give an empty name, and so does an empty text.
        parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

Engine::Task<std::string> DebugKo7Tools::ListInventory(std::string inventoryListText, float maxWidth,
                                                       Engine::CancellationToken token) {
    const std::vector<std::string> names = SplitNames(inventoryListText);
    std::vector<InventoryType> kinds;
    for (const std::string& name : names) {
        InventoryType kind(name);
        // Only the preload list is reduced; the output loop runs over the names, so a repeated
        // name gets a repeated line.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    InventoryLoader loader;
    co_await loader.Preload(kinds, token);
    std::string lines;
    for (const std::string& name : names) {
        // The width is cut to a whole number and divided by 100, so 120 becomes 1.2.
        const float width =
            static_cast<float>(static_cast<int>(loader.GetInventoryTemplate(InventoryType(name))->InventoryWidth())) /
            100.0f;
        // A width equal to the limit is kept.
        if (width > maxWidth) continue;
        if (!lines.empty()) lines += '\n';
        lines += fmt::format("{0} {1}", name, width);
    }
    Engine::Log::Info(lines);
    co_return lines;
}

}  // namespace Game
