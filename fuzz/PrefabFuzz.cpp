// Prefab files ("Assets/Fuzz/Input.prefab"), read through the asset store with the game's own types registered and
// the shipped content beside them: any bytes either load or are refused with an asset error that reads clearly.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::LoadAsContent("Assets/Fuzz/Input.prefab", FuzzSupport::Text(data, size));
    return 0;
}
