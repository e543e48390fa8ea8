#pragma once

namespace Engine {

// A picture a camera can draw into in place of the screen (item thumbnails, level captures). The renderer's
// off-screen pictures are these; a camera only needs their size in pixels.
class CameraTarget {
public:
    virtual ~CameraTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace Engine
