#pragma once

#include "Engine/Log.h"
#include "_Game/Scripts/SaveData/DamagedSaveFileError.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/Scripts/SaveData/SaveRetry.h"

#include <filesystem>
#include <ios>
#include <memory>
#include <string_view>

namespace Game::SaveData {

// One saved record kept in memory for the whole run: loaded from its file on first use (or made new with its
// defaults), changed in place by game code (PlayerDataSaver::Instance().Data().Level += 1) and written by Save().
// TSaver is the concrete saver; TSaveData the record, whose SaveKey names its file.
//
// A damaged file does not lock the player out: it is set aside (see SaveData::SetAsideDamaged) and the record
// starts from its defaults.
template <class TSaver, class TSaveData>
class SaverBase {
public:
    static TSaver& Instance() {
        if (!s_instance) s_instance.reset(new TSaver());
        return *s_instance;
    }

    // Drops the saver and its record (before the first scene).
    static void ResetInstance() { s_instance.reset(); }

    virtual ~SaverBase() = default;
    SaverBase(const SaverBase&) = delete;
    SaverBase& operator=(const SaverBase&) = delete;

    // The record in memory, loaded on first use. A file that cannot be read at all raises, and the next access
    // tries again.
    virtual TSaveData& Data() {
        if (!_data) _data = std::make_unique<TSaveData>(LoadOrStartAnew());
        return *_data;
    }

    // Writes the record; a failed write is logged (the store's two error lines, then the warning
    // "Save failed.IOException"), the record in memory keeps its changes and the save is tried again by itself
    // (SaveRetry) until one goes through.
    void Save() {
        try {
            SaveData::Save(TSaveData::SaveKey, Data());
            SaveRetry::Succeeded(TSaveData::SaveKey);
            return;
        } catch (const std::filesystem::filesystem_error&) {
            Engine::Log::Warning("Save failed.IOException");
        } catch (const std::ios_base::failure&) {
            Engine::Log::Warning("Save failed.IOException");
        }
        SaveRetry::Failed(TSaveData::SaveKey, [] { TSaver::Instance().Save(); });
    }

    bool Exists() const { return SaveData::Exists(TSaveData::SaveKey); }

    // Deletes the file and sets the record back to its defaults. The record is reset where it lives, so a
    // screen or the level flow that still holds it keeps a valid record rather than a freed one.
    void Delete() {
        try {
            SaveData::Delete(TSaveData::SaveKey);
            if (_data) *_data = TSaveData{};
            SaveRetry::Succeeded(TSaveData::SaveKey);  // nothing left to write
        } catch (const std::filesystem::filesystem_error&) {
            Engine::Log::Warning("Delete failed.IOException");
        }
    }

protected:
    SaverBase() = default;

private:
    static TSaveData LoadOrStartAnew() {
        try {
            return SaveData::Load<TSaveData>(TSaveData::SaveKey, TSaveData{});
        } catch (const DamagedSaveFileError& damage) {
            SaveData::SetAsideDamaged(TSaveData::SaveKey, damage);
            return TSaveData{};
        }
    }

    static inline std::unique_ptr<TSaver> s_instance;
    std::unique_ptr<TSaveData> _data;
};

}  // namespace Game::SaveData
