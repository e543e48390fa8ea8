/*
 * Queues screenshot paths until WritePending, which must run after a frame is drawn, reads the
 * screen once and encodes that one image for each path.
 */
#include "Engine/Render/ScreenCapture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "Engine/Log.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

void ScreenCapture::Request(std::string path) { s_pending.push_back(std::move(path)); }

bool ScreenCapture::WritePending(Renderer& renderer) {
    if (s_pending.empty()) return true;
    std::vector<std::string> paths;
    // Empties the queue before writing, so a failed request is dropped and not tried again on the
    // next call.
    paths.swap(s_pending);
    Image screen = renderer.ReadScreen();
    bool allWritten = true;
    for (const auto& path : paths) {
        if (screen.Empty()) {
            Log::Error(fmt::format("Could not take the screenshot {0}: nothing has been drawn yet", path));
            allWritten = false;
            continue;
        }
        std::string ext = std::filesystem::path(path).extension().string();
        // Lower-cases the extension so ".JPG" also gives a JPEG. The unsigned char matters:
        // tolower is undefined for negative values other than EOF.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        bool jpeg = ext == ".jpg" || ext == ".jpeg";
        bool ok = jpeg ? ImageFile::WriteJpeg(screen, path) : ImageFile::WritePng(screen, path);
        allWritten = allWritten && ok;
    }
    return allWritten;
}

}  // namespace Engine
