/*
 * Replays a frame's clears in draw order without drawing, remembering one colour per target id and
 * one for the screen; the read-backs turn these into solid pictures.
 */
#include "Engine/Render/NullRenderer.h"

namespace Engine {

void NullRenderer::Render(const RenderFrame& frame) {
    ++_frames;
    // A frame with no passes and no width keeps the previous screen size.
    if (!frame.Passes.empty() || frame.ScreenWidth > 0) {
        _screenWidth = frame.ScreenWidth;
        _screenHeight = frame.ScreenHeight;
    }
    for (int index : frame.DrawOrder()) {
        const CameraPass& pass = frame.Passes[index];
        // Other clear modes leave colour alone, so the last full clear in draw order wins.
        if (pass.Clear != ClearMode::ColorAndDepth) continue;
        // Tools make a fresh target per capture; forget old ones rather than grow without end.
        if (pass.Target && _targetColors.size() > 1024) _targetColors.clear();
        if (pass.Target)
            _targetColors[pass.Target->Id()] = pass.ClearColor;
        else
            _screenColor = pass.ClearColor;
    }
    if (_bRecording) _last = frame;
}

Image NullRenderer::ReadPixels(const RenderTexture& target) {
    auto found = _targetColors.find(target.Id());
    Color color = found != _targetColors.end() ? found->second : Color::Clear();
    return Image(target.Width(), target.Height(), Rgba8::From(color));
}

Image NullRenderer::ReadScreen() { return Image(_screenWidth, _screenHeight, Rgba8::From(_screenColor)); }

}  // namespace Engine
