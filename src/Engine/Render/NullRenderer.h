#pragma once

#include <cstdint>
#include <unordered_map>

#include "Engine/Render/Renderer.h"

namespace Engine {

// The headless backend: draws nothing, keeps the last frame's draw list for tests, and answers read-backs with
// pictures of the right size filled with the colour the target was last cleared to.
class NullRenderer : public Renderer {
public:
    const char* BackendName() const override { return "null"; }
    void Render(const RenderFrame& frame) override;
    Image ReadPixels(const RenderTexture& target) override;
    Image ReadScreen() override;

    // Keep a copy of each frame (on by default).
    void SetRecording(bool record) { _bRecording = record; }
    const RenderFrame& LastFrame() const { return _last; }
    int64_t FramesRendered() const { return _frames; }

private:
    RenderFrame _last;
    int64_t _frames = 0;
    bool _bRecording = true;
    int _screenWidth = 0, _screenHeight = 0;
    Color _screenColor = Color::Clear();
    std::unordered_map<uint64_t, Color> _targetColors;
};

}  // namespace Engine
