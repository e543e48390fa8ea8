#pragma once

#include "_Game/Scripts/SaveData/CollectionData.h"
#include "_Game/Scripts/SaveData/SaverBase.h"

namespace Game::SaveData {

// The saver of the collection book.
class CollectionDataSaver : public SaverBase<CollectionDataSaver, CollectionData> {
    friend class SaverBase<CollectionDataSaver, CollectionData>;
    CollectionDataSaver();
};

}  // namespace Game::SaveData
