/*
 * Captures a range of levels in one coroutine, started from OnStarted and tied to the component's
 * destroy token. Each pass loads the level data and its content, rebuilds the one shared shelf,
 * fits the cameras and header, lets the items settle for two steps, then requests a picture and
 * records a Shot. The passes run strictly one after another, because they share the shelf and the
 * loaders.
 */
#include "_Game/Debug/Level/DebugLevel.h"

#include <filesystem>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/SceneFiles.h"
#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Time.h"
#include "_Game/Debug/FinishedMark.h"
#include "_Game/Scripts/CameraController.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Data/LevelInfo.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/LevelContent.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/UI/Scripts/UIHeader.h"

namespace Game::DebugLevel {

using Engine::Wait;

void DebugLevel::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_levelBegin", _levelBegin);
    v.Field("_levelEnd", _levelEnd);
    v.Field("_shelf", _shelf);
}

void DebugLevel::RegisterScene() { Engine::SceneFiles::RegisterOnce(std::string(SceneName), std::string(SceneKey)); }

// Nobody awaits the task; IsFinished is how a caller learns that it has ended.
void DebugLevel::OnStarted() { CaptureLevel(DestroyToken()).Forget(); }

Engine::Task<void> DebugLevel::CaptureLevel(Engine::CancellationToken ct) {
    // Held as a local of the coroutine, so its scope also ends when a load throws or the token
    // cancels the run.
    const FinishedMark finish(_bFinished);

    // Physics must not step by itself here, as the loop below steps it by hand together with the
    // shelf.
    Engine::PhysicsWorld::SetSteppedByScript(true);
    co_await InventoryMaster::Load(ct);
    // Beside the content folder, as the editor's tools keep them.
    const std::filesystem::path folder =
        (Engine::Application::AssetsDirectory() / ".." / "Capture" / "Level").lexically_normal();
    for (int level = _levelBegin; level <= _levelEnd; ++level) {
        const int file = LevelInfo::LevelFile(level);
        const Data::Level data = co_await LevelLoader::LoadLevelData(file, ct);
        // Unlike the game, no retry count is added.
        const int32_t seed = level < Global::Level::Max + 1 ? data.Seed : level;

        co_await PreloadLevelContent(_inventoryLoader, _inventoryThumbnailLoader, _alignmentLoader, data, ct);

        // The previous level's items have to go first, since the same shelf is filled again.
        _shelf->Destroy();
        co_await _shelf->InstantiateInventories(_inventoryLoader, _alignmentLoader, data.InventoryIds, data.Alignment,
                                                seed, false);
        // The cameras fit the window as the level flow fits them for a level.
        if (auto board = CameraController::Instance()) board->Setup();
        if (auto screens = UICameraController::Instance()) screens->Setup();
        UIHeader::Instance()->Show(level, static_cast<int>(data.Goals.Ids.size()), 0);

        for (int step = 0; step < 2; ++step) {
            Engine::PhysicsWorld::Step(Engine::Time::FixedStep);
            _shelf->MyFixedUpdate(Engine::Time::FixedStep);
            co_await Wait::NextFrame(ct);
        }
        co_await Wait::Yield(Engine::FramePhase::EndOfFrameUpdate, ct);

        // With an error code, create_directories does not throw, so a folder problem does not stop
        // the run at this point.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / fmt::format("{0}.jpg", level)).string();
        Engine::ScreenCapture::Request(path);
        Engine::Log::Info("Capture " + path);
        _shots.push_back({level, file, seed, path});
        // This frame passes between the request and the next pass, which destroys the shelf being
        // pictured.
        co_await Wait::NextFrame(ct);
    }
}

}  // namespace Game::DebugLevel
