/*
 * Reads goal lists from text and lays each one out as a row of thumbnails. The data passes through
 * three stages: ParseGoals turns text into ids, GoalKindsAsync turns ids into item kinds, and
 * GoalPicturesAsync turns kinds into textures, keeping the nesting of lists throughout. RunAsync
 * then copies the row template once per list and lets each copy show its textures.
 */
#include "_Game/Debug/Ko7/DebugKo7Goal.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Assets/Instantiator.h"
#include "Engine/Fields.h"
#include "_Game/Debug/FinishedMark.h"
#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"

namespace Game {

namespace {

// Empty pieces are kept: "3::5" split at colons gives "3", "" and "5", and an empty text gives one
// empty piece. ParseGoals relies on this to reject stray separators.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(separator, begin);
        parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return parts;
        // This may equal the text's length after a trailing separator; the next search then finds
        // nothing and adds an empty last piece.
        begin = end + 1;
    }
}

}  // namespace

void DebugKo7Goal::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_goals", _goals);
    v.Field("_content", _content);
    v.Field("_goalCellTemplate", _goalCellTemplate);
    v.Field("_columns", _columns);
    v.Field("_spacing", _spacing);
}

std::vector<std::vector<int>> DebugKo7Goal::ParseGoals(std::string_view goals) {
    std::vector<std::vector<int>> lists;
    for (const std::string& piece : Split(goals, '\t')) {
        std::vector<int> ids;
        for (const std::string& part : Split(piece, ':')) {
            int id = 0;
            const char* last = part.data() + part.size();
            auto [ptr, ec] = std::from_chars(part.data(), last, id);
            // All three checks are needed for a whole number: "12x" parses as 12 but stops before
            // the end, a value too large for int sets the error code, and an empty part has no
            // digits. A leading minus is accepted here.
            if (part.empty() || ec != std::errc() || ptr != last)
                throw std::invalid_argument(fmt::format("Not a goal id: \"{0}\"", part));
            ids.push_back(id);
        }
        lists.push_back(std::move(ids));
    }
    return lists;
}

Engine::Task<std::vector<std::vector<InventoryType>>> DebugKo7Goal::GoalKindsAsync(std::string goals,
                                                                                   Engine::CancellationToken token) {
    // The master has to be loaded before the id lookups below. The text is parsed only afterwards,
    // so a malformed list is reported after the load.
    co_await InventoryMaster::Load(token);
    std::vector<std::vector<InventoryType>> lists;
    for (const std::vector<int>& ids : ParseGoals(goals)) {
        std::vector<InventoryType> kinds;
        for (int id : ids) kinds.push_back(InventoryMaster::GetInventoryType(id));
        lists.push_back(std::move(kinds));
    }
    co_return lists;
}

Engine::Task<std::vector<std::vector<std::shared_ptr<Engine::Texture>>>> DebugKo7Goal::GoalPicturesAsync(
    InventoryThumbnailLoader& loader, std::string goals, Engine::CancellationToken token) {
    const std::vector<std::vector<InventoryType>> lists = co_await GoalKindsAsync(goals, token);
    std::vector<InventoryType> all;
    // The lists are flattened so that one preload serves them all, with repeated kinds requested
    // once; the loop below then rebuilds the original nesting from the loader.
    for (const std::vector<InventoryType>& kinds : lists) all.insert(all.end(), kinds.begin(), kinds.end());
    co_await loader.Preload(DebugInventory::Distinct(all), token);
    std::vector<std::vector<std::shared_ptr<Engine::Texture>>> pictures;
    for (const std::vector<InventoryType>& kinds : lists) {
        pictures.emplace_back();
        for (const InventoryType& kind : kinds) pictures.back().push_back(loader.GetTexture(kind));
    }
    co_return pictures;
}

void DebugKo7Goal::OnStarted() { RunAsync(DestroyToken()).Forget(); }

Engine::Task<void> DebugKo7Goal::RunAsync(Engine::CancellationToken token) {
    // Sets the flag when the coroutine ends, including the early return without a template and a
    // row that throws.
    const FinishedMark finish(_bFinished);

    // The loader stays with the tool: the rows show its textures for as long as the scene lives.
    _thumbnailLoader = std::make_unique<InventoryThumbnailLoader>();
    const auto lists = co_await GoalPicturesAsync(*_thumbnailLoader, _goals, token);
    if (!_goalCellTemplate) co_return;
    for (size_t row = 0; row < lists.size(); ++row) {
        Engine::Ref<DebugKo7GoalCell> copy =
            Engine::Instantiator::Instantiate(*_goalCellTemplate, _content ? &_content->Object() : nullptr);
        copy->Object().SetActive(true);
        // The list index serves as the grid index, so with one column the rows stack downwards.
        DebugInventory::PlaceCopy(*copy, *_goalCellTemplate, static_cast<int>(row), _columns, _spacing);
        _cells.push_back(copy);
        // A list longer than the row throws here: its row is already in _cells, partly filled, and
        // later lists get no row.
        copy->Setup(lists[row]);
    }
}

}  // namespace Game
