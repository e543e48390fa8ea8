// Save files once decrypted: the JSON text of a record. Any text either reads as the record, which then writes
// and reads back to the same text, or is refused with a record error (which the savers turn into setting the file
// aside and starting anew).

#include <string>

#include "Engine/Serialization/RecordJson.h"
#include "FuzzSupport.h"
#include "_Game/Scripts/SaveData/CoinData.h"
#include "_Game/Scripts/SaveData/CollectionData.h"
#include "_Game/Scripts/SaveData/ItemData.h"
#include "_Game/Scripts/SaveData/PlayerData.h"
#include "_Game/Scripts/SaveData/SettingData.h"

namespace {

template <class T>
void ReadAs(std::string_view text) {
    using Engine::RecordJson;
    T record;
    try {
        record = RecordJson::FromText<T>(text, T::SaveKey);
    } catch (const Engine::RecordFormatError& e) {
        FuzzSupport::RequireClearError(e);
        return;
    }
    const std::string written = RecordJson::ToText(record);
    if (RecordJson::ToText(RecordJson::FromText<T>(written, T::SaveKey)) != written)
        FuzzSupport::Fail(std::string(T::SaveKey) + " does not read back what it wrote: " + written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    ReadAs<Game::SaveData::PlayerData>(text);
    ReadAs<Game::SaveData::CoinData>(text);
    ReadAs<Game::SaveData::ItemData>(text);
    ReadAs<Game::SaveData::SettingData>(text);
    ReadAs<Game::SaveData::CollectionData>(text);
    return 0;
}
