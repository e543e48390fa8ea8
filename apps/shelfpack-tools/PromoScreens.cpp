// The recording scene played by a script in a hidden window, as an operator would: two items packed, then the
// hand held over an item (tapping), the end card held up with the space bar and the fail card with F. Each moment
// is written as a PNG: promo-hand.png, promo-endcard.png and promo-fail.png. In pick-from-right mode the first box
// is filled with wrong items instead and promo-miss.png shows it fuming.

#include "PromoScreens.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "HiddenRun.h"
#include "_Game/Creative/Creative.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::MouseButton;
using Engine::Ref;

// Runs the script one step after another; a step returns how many seconds of game time to wait before the next
// (at least a few frames, so that the input it fed has been read). The window runs in real time, and a slow
// software renderer makes long frames, so the waits count time rather than frames.
class Director : public Engine::SceneComponent {
public:
    std::filesystem::path Out;
    bool bFinished = false;
    bool bMiss = false;

protected:
    void OnFrameUpdate() override {
        _wait -= Engine::Time::DeltaTime();
        if (--_frames > 0 || _wait > 0) return;
        if (!_creative) _creative = Engine::ComponentRegistry::FindFirst<Game::Creative>();
        if (!_creative || !_creative->Picking() || !_creative->Picking()->CurrentPackingBox() ||
            _creative->Line()->Belt()->IsMoving())
            return;
        if (_step >= Steps().size()) {
            bFinished = true;
            Engine::Application::Quit();
            return;
        }
        _wait = Steps()[_step++]();
        _frames = 3;
    }

private:
    std::vector<std::function<float()>>& Steps() {
        if (_steps.empty() && bMiss) {
            // Three items the box does not want, then the moment the puff rises from the closed box.
            _steps = {[this] { return TapUnwanted(); }, [this] { return TapUnwanted(); },
                      [this] { return TapUnwanted(); }, [] { return 1.25f; },
                      [this] { return Shoot("promo-miss.png"); }};
        }
        if (_steps.empty()) {
            _steps = {
                [this] { return TapWanted(); },
                [this] { return TapWanted(); },
                [this] {
                    // The hand over a front item, tapping.
                    Engine::Vector2 at{270, 560};
                    for (const auto& item : _creative->Board()->Inventories())
                        if (item && item->CurrentStatus() == Game::Inventory::Status::ShelfFront && !item->IsMoving())
                            if (ScreenPointOf(item, at)) break;
                    Input::PointerMove(at);
                    Input::KeyDown(KeyCode::LeftShift);
                    Input::MouseButtonDown(MouseButton::Right);
                    return 0.1f;
                },
                [this] { return Shoot("promo-hand.png"); },
                [] {
                    Input::MouseButtonUp(MouseButton::Right);
                    Input::KeyUp(KeyCode::LeftShift);
                    Input::KeyDown(KeyCode::Space);
                    return 0.8f;
                },
                [this] { return Shoot("promo-endcard.png"); },
                [] {
                    Input::KeyUp(KeyCode::Space);
                    Input::KeyDown(KeyCode::Escape);
                    return 0.5f;
                },
                [] {
                    Input::KeyUp(KeyCode::Escape);
                    Input::KeyDown(KeyCode::F);
                    return 0.8f;
                },
                [this] { return Shoot("promo-fail.png"); },
                [] {
                    Input::KeyUp(KeyCode::F);
                    return 0.0f;
                },
            };
        }
        return _steps;
    }

    // Taps, through the tap callback, a front item that the box still has a free goal for.
    float TapWanted() {
        auto input = _creative->GetComponent<Game::InputController>();
        const auto box = _creative->Line()->CurrentPackingBox();
        for (const auto& item : _creative->Board()->Inventories()) {
            if (!item || item->CurrentStatus() != Game::Inventory::Status::ShelfFront || item->IsMoving()) continue;
            for (const auto& goal : box->PackingInventories())
                if (goal.InventoryType == item->InventoryType() && goal.ReservedNum < goal.Num) {
                    input->OnClickInventory(item);
                    return 0.7f;
                }
        }
        return 0.0f;
    }

    // Taps a front item of a kind the box does not want (any front item when there is none).
    float TapUnwanted() {
        auto input = _creative->GetComponent<Game::InputController>();
        const auto box = _creative->Line()->CurrentPackingBox();
        Ref<Game::Inventory> chosen;
        for (const auto& item : _creative->Board()->Inventories()) {
            if (!item || item->CurrentStatus() != Game::Inventory::Status::ShelfFront || item->IsMoving()) continue;
            bool wanted = false;
            for (const auto& goal : box->PackingInventories())
                wanted = wanted || goal.InventoryType == item->InventoryType();
            if (!wanted) {
                chosen = item;
                break;
            }
            if (!chosen) chosen = item;
        }
        if (!chosen) return 0.0f;
        input->OnClickInventory(chosen);
        return 0.7f;
    }

    static bool ScreenPointOf(const Ref<Game::Inventory>& item, Engine::Vector2& at) {
        Ref<Engine::Camera> camera = Engine::Camera::MainCamera();
        auto collider = item->GetComponentInChildren<Engine::Collider>();
        if (!camera || !collider) return false;
        const Engine::Vector3 p = camera->ProjectToScreen(collider->WorldBox().Centre);
        at = {p.x, p.y};
        return true;
    }

    float Shoot(const char* name) {
        const auto file = Out / name;
        Engine::ScreenCapture::Request(file.string());
        std::printf("%s\n", file.string().c_str());
        return 0.0f;
    }

    Ref<Game::Creative> _creative;
    std::vector<std::function<float()>> _steps;
    size_t _step = 0;
    float _wait = 0;
    int _frames = 0;
};

}  // namespace

int PromoScreens(const std::vector<std::string>& args) {
    std::filesystem::path out = "docs/screens";
    bool miss = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pick-from-right") {
            miss = true;
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--assets" && i + 1 < args.size()) {
            Engine::Application::SetAssetsDirectory(args[++i]);
        } else {
            std::fputs("usage: shelfpack-tools promo-screens [--pick-from-right] [--out DIR] [--assets DIR]\n", stderr);
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    Ref<Director> director;
    const auto run = Tools::RunInHiddenWindow(
        60 * 60,
        [&] {
            Game::Creative::RegisterScene();
            Game::Creative::SetPickFromRightOverride(miss);
            Engine::SceneManager::LoadNow(std::string(Game::Creative::SceneName));
            director = Engine::SceneObject::Create("Director")->AddComponent<Director>();
            director->Out = out;
            director->bMiss = miss;
        },
        Tools::InfoToStderr);
    return Tools::Verdict(run, "the recording script");
}
