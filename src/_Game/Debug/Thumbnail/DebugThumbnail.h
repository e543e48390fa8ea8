#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Camera.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/ScreenText.h"
#include "_Game/Scripts/Inventory/InventoryWidth.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"

namespace Thumbnail {

// Tool scene component: renders one picture per listed item kind, the item alone and lit, framed by the scene's
// orthographic main camera, into the content folder's item thumbnails ("_Game/Inventory/Thumbnails/{kind}.png"),
// where the goal panels load them. Runs once from its start.
class DebugThumbnail : public Engine::SceneComponent {
public:
    // The orthographic size that frames an item of this width and collider height on a camera of this aspect.
    static float FitOrthographicSize(Game::InventoryWidth width, float height, float aspect);
    // The file a kind's thumbnail goes to under the content folder; a name that could reach outside it throws
    // Engine::AssetKeyError.
    static std::filesystem::path ThumbnailPath(const std::string& name);

    // Names separated by single spaces (two spaces give an empty name).
    void SetInventoryListText(std::string text) { _inventoryListText = std::move(text); }
    void SetLabel(Engine::Ref<Engine::ScreenText> text) { _text = std::move(text); }
    void SetWithName(bool withName) { _bWithName = withName; }
    // Done once every listed kind has its picture (or the run has failed).
    bool IsFinished() const { return _bFinished; }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnStarted() override;

private:
    Engine::Task<void> CaptureAllAsync(Engine::CancellationToken token);
    void CaptureScreenShot(const std::filesystem::path& filePath);

    std::string _inventoryListText;
    Engine::Ref<Engine::ScreenText> _text;
    bool _bWithName = false;
    Engine::Ref<Engine::Camera> _camera;
    std::unique_ptr<Game::InventoryLoader> _inventoryLoader;
    std::vector<std::string> _targets;
    bool _bFinished = false;
};

}  // namespace Thumbnail
