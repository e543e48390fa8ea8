#include "_Game/Scripts/Loader/InventoryMaster.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "Engine/Async/Wait.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Loader/InventoryMasterLoader.h"

namespace Game {
namespace {

using Table = std::unordered_map<int32_t, InventoryType>;

// One read of the master file, shared by every caller that came while it ran.
struct Reading {
    bool Done = false;
    std::exception_ptr Error;
};

std::optional<Table> s_dictionary;
std::shared_ptr<Reading> s_reading;
// Stops a read still running when the process goes back to before the first scene.
std::optional<Engine::CancellationSource> s_stop;

Table BuildTable(const Data::InventoryMaster& master) {
    Table table;
    table.reserve(master.Inventories.size());
    for (std::size_t i = 0; i < master.Inventories.size(); ++i) {
        const Data::InventoryMasterData& row = master.Inventories[i];
        if (!table.emplace(row.Id, row.Type).second) {
            throw Engine::RecordFormatError(
                std::string(Global::Inventory::AddressableIdPath), fmt::format("Inventories[{0}].Id", i),
                fmt::format("the id {0} is listed twice ({1} and {2})", row.Id, table.at(row.Id), row.Type));
        }
    }
    return table;
}

// Runs on its own, not under any caller's token, so that a caller giving up does not fail the others.
Engine::Task<void> Read(std::shared_ptr<Reading> reading, Engine::CancellationToken stop) {
    try {
        Table table = BuildTable(co_await InventoryMasterLoader::Load(stop));
        // Installed only by the read that is still current: a reset may have dropped this one meanwhile.
        if (s_reading == reading) s_dictionary = std::move(table);
    } catch (...) {
        reading->Error = std::current_exception();
    }
    reading->Done = true;
    if (s_reading == reading) s_reading.reset();
}

}  // namespace

Engine::Task<void> InventoryMaster::Load(Engine::CancellationToken token) {
    if (s_dictionary) co_return;
    std::shared_ptr<Reading> reading = s_reading;
    if (!reading) {
        reading = s_reading = std::make_shared<Reading>();
        if (!s_stop) s_stop.emplace();
        // Held here first: a read that ends inside the call (a key the store refuses) clears s_reading.
        Read(reading, s_stop->Token()).Forget();
    }
    if (!reading->Done) {
        // A named wait: g++ 12 destroys a capturing temporary inside a co_await expression twice.
        auto finished = Engine::Wait::Until([reading] { return reading->Done; }, token);
        co_await finished;
    }
    if (reading->Error) std::rethrow_exception(reading->Error);
}

InventoryType InventoryMaster::GetInventoryType(int32_t id) {
    if (!s_dictionary) throw std::out_of_range("The item master is not loaded yet");
    const auto found = s_dictionary->find(id);
    if (found == s_dictionary->end()) {
        throw std::out_of_range(fmt::format("The item id {0} is not in the item master", id));
    }
    return found->second;
}

std::vector<InventoryType> InventoryMaster::GetInventoryTypes(const std::vector<int32_t>& ids) {
    std::vector<InventoryType> types;
    std::unordered_set<InventoryType> seen;
    for (int32_t id : ids) {
        InventoryType type = GetInventoryType(id);
        if (seen.insert(type).second) types.push_back(std::move(type));
    }
    return types;
}

bool InventoryMaster::IsLoaded() { return s_dictionary.has_value(); }

void InventoryMaster::Reset() {
    s_dictionary.reset();
    s_reading.reset();
    if (s_stop) s_stop->Cancel();
    s_stop.reset();
}

}  // namespace Game
