#include "_Game/Debug/Thumbnail/DebugThumbnail.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/Instantiator.h"
#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/Renderer.h"
#include "_Game/Debug/FinishedMark.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Inventory/InventoryModel.h"

namespace Thumbnail {

namespace {

std::vector<std::string> SplitOnSpaces(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        names.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return names;
        start = space + 1;
    }
}
}  // namespace

using Engine::Ref;
using Engine::Vector3;

void DebugThumbnail::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_inventoryListText", _inventoryListText);
    v.Field("_text", _text);
    v.Field("_bWithName", _bWithName);
}

float DebugThumbnail::FitOrthographicSize(Game::InventoryWidth width, float height, float aspect) {
    const float w = static_cast<float>(static_cast<int32_t>(width)) / 100.0f;
    const float horizontal = std::max(w + 0.02f, 0.25f) / aspect;
    const float vertical = std::max(height + 0.02f, 0.25f);
    return 0.5f * std::max(horizontal, vertical);
}

std::filesystem::path DebugThumbnail::ThumbnailPath(const std::string& name) {
    Engine::AssetKeys::ValidateName(name);
    return Engine::Application::AssetsDirectory() / "_Game" / "Inventory" / "Thumbnails" / (name + ".png");
}

void DebugThumbnail::OnStarted() {
    _targets = SplitOnSpaces(_inventoryListText);
    _camera = Engine::Camera::MainCamera();
    CaptureAllAsync(DestroyToken()).Forget();
}

Engine::Task<void> DebugThumbnail::CaptureAllAsync(Engine::CancellationToken token) {
    // Whatever ends the run (done, a kind the caches do not know, the scene going away), it is over.
    const Game::FinishedMark finish(_bFinished);

    // The loader keeps every kind loaded so far: the run is short and the tool scene goes with it.
    _inventoryLoader = std::make_unique<Game::InventoryLoader>();
    for (const std::string& name : _targets) {
        const Game::InventoryType type(name);
        std::vector<Game::InventoryType> kinds(1, type);  // (a braced list does not live across the await)
        co_await _inventoryLoader->Preload(std::move(kinds), token);

        Ref<Game::Inventory> prefab = _inventoryLoader->GetInventoryTemplate(type);
        Ref<Game::Inventory> copy = Engine::Instantiator::Instantiate(*prefab, nullptr);
        Ref<Game::InventoryModel> model = copy->GetComponentInChildren<Game::InventoryModel>(true);
        if (!model) {
            Engine::Log::Error("InventoryModel is null. " + name);
            // Left standing, it would show in every later picture.
            copy->Object().DestroyImmediate();
            continue;
        }
        model->ChangeMaterial(true);

        if (_text) {
            _text->SetText(fmt::format("{0}_{1}", name, Game::InventoryWidthName(copy->InventoryWidth())));
            _text->Object().SetActive(_bWithName);
        }

        // Stand the item on the camera's axis, its box centred in height and its front face on the origin.
        Vector3 size{0, 0, 0}, centre{0, 0, 0};
        if (Ref<Engine::Collider> collider = copy->GetComponentInChildren<Engine::Collider>(true)) {
            const Engine::OrientedBox box = collider->WorldBox();
            size = 2.0f * box.AlignedHalfExtents();
            centre = box.Centre;
        }
        copy->Transform().SetPosition({0, -size.y / 2, size.z / 2 + centre.z});
        copy->Transform().SetEulerAngles({0, 180, 0});

        if (_camera) {
            _camera->SetOrthographicSize(FitOrthographicSize(copy->InventoryWidth(), size.y, _camera->Aspect()));
        }
        CaptureScreenShot(ThumbnailPath(name));

        co_await Engine::Wait::NextFrame(token);
        copy->Object().DestroyImmediate();
    }
}

void DebugThumbnail::CaptureScreenShot(const std::filesystem::path& filePath) {
    Engine::Renderer* renderer = Engine::Renderer::Active();
    if (!renderer || !_camera) {
        Engine::Log::Error("Cannot capture " + filePath.string() + ": no renderer or no main camera");
        return;
    }
    // A fresh picture of the camera's own size, drawn once; the camera keeps its own target.
    const Engine::Rect pixels = _camera->PixelRect();
    const Engine::Image image = renderer->RenderToImage(
        Engine::FrameBuilder::PassFor(*_camera), static_cast<int>(pixels.width), static_cast<int>(pixels.height), 24);
    // The writer logs what went wrong; the run goes on with the next kind.
    Engine::ImageFile::WritePng(image, filePath.string());
}

}  // namespace Thumbnail
