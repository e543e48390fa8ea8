/*
 * Creates a fresh null renderer on each Open and lends it out until Close resets it; asking for it
 * outside that span throws.
 */
#include "Engine/Platform/HeadlessPlatform.h"

#include <stdexcept>

namespace Engine {

bool HeadlessPlatform::Open(const WindowOptions&, std::string&) {
    _renderer = std::make_unique<NullRenderer>();
    _renderer->SetRecording(false);
    return true;
}

Renderer& HeadlessPlatform::FrameRenderer() {
    if (!_renderer) throw std::logic_error("HeadlessPlatform::FrameRenderer called before Open");
    return *_renderer;
}

}  // namespace Engine
