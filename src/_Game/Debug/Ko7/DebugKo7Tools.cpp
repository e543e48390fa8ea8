#include "_Game/Debug/Ko7/DebugKo7Tools.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Log.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"

namespace Game {

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(separator, begin);
        parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

}  // namespace

std::vector<std::string> DebugKo7Tools::SplitNames(std::string_view text) { return Split(text, ' '); }

Engine::Task<std::string> DebugKo7Tools::ListInventory(std::string inventoryListText, float maxWidth,
                                                       Engine::CancellationToken token) {
    const std::vector<std::string> names = SplitNames(inventoryListText);
    std::vector<InventoryType> kinds;
    for (const std::string& name : names) {
        InventoryType kind(name);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    InventoryLoader loader;
    co_await loader.Preload(kinds, token);
    std::string lines;
    for (const std::string& name : names) {
        const float width =
            static_cast<float>(static_cast<int>(loader.GetInventoryTemplate(InventoryType(name))->InventoryWidth())) /
            100.0f;
        if (width > maxWidth) continue;
        if (!lines.empty()) lines += '\n';
        lines += fmt::format("{0} {1}", name, width);
    }
    Engine::Log::Info(lines);
    co_return lines;
}

std::vector<std::vector<int>> DebugKo7Goal::ParseGoals(std::string_view goals) {
    std::vector<std::vector<int>> lists;
    for (const std::string& piece : Split(goals, '\t')) {
        std::vector<int> ids;
        for (const std::string& part : Split(piece, ':')) {
            int id = 0;
            const char* last = part.data() + part.size();
            auto [ptr, ec] = std::from_chars(part.data(), last, id);
            if (part.empty() || ec != std::errc() || ptr != last)
                throw std::invalid_argument(fmt::format("Not a goal id: \"{0}\"", part));
            ids.push_back(id);
        }
        lists.push_back(std::move(ids));
    }
    return lists;
}

int DebugKo7GoalCell::Setup(int pictures) {
    // The row has only so many slots: the rest of a longer list is not shown (and not read past the row).
    const int shown = std::min(pictures, static_cast<int>(_filled.size()));
    for (int i = 0; i < shown; ++i) _filled[i] = true;
    return shown;
}

}  // namespace Game
