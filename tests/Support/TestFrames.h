#pragma once

#include "Engine/Render/RenderFrame.h"

// Frames drawn by tests that check where a picture goes rather than how the scene builds it.
namespace TestFrames {

// One screen pass: a green sky and a red square in the bottom-left corner.
inline void GreenSkyRedSquare(Engine::RenderFrame& frame) {
    Engine::CameraPass ui;
    ui.Name = "UI";
    ui.ClearColor = {0, 1, 0, 1};
    Engine::OverlayDraw square;
    Engine::QuadDraw q;
    q.Area = {0, 0, 100, 100};
    q.Tint = {1, 0, 0, 1};
    square.Content = q;
    ui.Overlay.push_back(square);
    frame.Passes.push_back(ui);
}

}  // namespace TestFrames
