// Pictures: any bytes either decode as a PNG or JPEG within the size limit, or are refused with a reason, before
// the decoder is asked for more memory than the limit allows.

#include "Engine/Render/ImageFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto image = Engine::ImageFile::Decode(std::span<const uint8_t>(data, size), problem);
    if (!image) {
        if (problem.empty()) FuzzSupport::Fail("a refusal without a reason");
        return 0;
    }
    using Engine::ImageFile;
    if (image->Width() < 1 || image->Height() < 1 || image->Width() > ImageFile::MaxDimension ||
        image->Height() > ImageFile::MaxDimension)
        FuzzSupport::Fail("a picture outside the size limit decoded");
    return 0;
}
