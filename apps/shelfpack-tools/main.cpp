// The content tools of ShelfPack, run from the command line.
//
//   shelfpack-tools thumbnails [--size N] [--with-name] [--assets DIR] [KIND ...]
//   shelfpack-tools hand-art [--assets DIR]
//   shelfpack-tools promo-screens [--pick-from-right] [--out DIR] [--assets DIR]
//   shelfpack-tools levels [--files A-B] [--play A-B | --no-play] [--retries N] [--sheet FILE | --no-sheet]
//
// thumbnails: renders the item models into Assets/_Game/Inventory/Thumbnails/{kind}.png with a real OpenGL
// context and no display (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise). Without kinds it takes
// every item model of the content folder.
//
// hand-art: draws the recording hand's pictures into Assets/QuillfenTeamKo7/CreativeTools/Hand.
//
// promo-screens: plays the recording scene in a hidden window and writes screenshots of the hand, the end card
// and the fail card into docs/screens (or --out DIR); with --pick-from-right, of a box fuming over wrong items.
//
// levels: checks, lays out and plays every level file (see Levels.cpp).
//
// gallery, goals, widths, level-captures: the capture tools (see Captures.cpp).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Captures.h"
#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Layers.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SceneLight.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenText.h"
#include "HandArt.h"
#include "HiddenRun.h"
#include "Levels.h"
#include "PromoScreens.h"
#include "_Game/Debug/Thumbnail/DebugThumbnail.h"
#include "_Game/GameLayer.h"

namespace {

int Usage() {
    std::fputs(
        "usage: shelfpack-tools thumbnails [--size N] [--with-name] [--assets DIR] [KIND ...]\n"
        "  Renders item thumbnails into Assets/_Game/Inventory/Thumbnails/{KIND}.png\n"
        "  (every item model when no KIND is given).\n"
        "usage: shelfpack-tools hand-art [--assets DIR]\n"
        "  Draws the recording hand's pictures into Assets/QuillfenTeamKo7/CreativeTools/Hand.\n"
        "usage: shelfpack-tools promo-screens [--pick-from-right] [--out DIR] [--assets DIR]\n"
        "  Screenshots of the recording scene's hand, end card and fail card (into docs/screens).\n"
        "usage: shelfpack-tools levels [--files FROM-TO] [--play FROM-TO | --no-play] [--retries N] [--no-sheet]\n"
        "  Checks, lays out and plays every level file; writes a contact sheet of their opening boards.\n"
        "usage: shelfpack-tools gallery [--out FILE] [--cell N] [--columns N] [--assets DIR] KIND ...\n"
        "  The kinds' thumbnails in rows, as one PNG.\n"
        "usage: shelfpack-tools goals [--out FILE] [--slots N] [--cell N] [--assets DIR] GOALS\n"
        "  One row of thumbnails per goal list (lists split by tabs, item ids by colons: 12:12:7).\n"
        "usage: shelfpack-tools widths [--max W] [--assets DIR] KIND ...\n"
        "  Each kind no wider than W (1.2) with its width.\n"
        "usage: shelfpack-tools level-captures [--levels FROM-TO] [--assets DIR]\n"
        "  Writes Capture/Level/{level}.jpg beside the asset folder: each level's opening shelf.\n",
        stderr);
    return 2;
}

// Quits the run once the thumbnail tool is done.
class WhenFinished : public Engine::SceneComponent {
public:
    Engine::Ref<Thumbnail::DebugThumbnail> Tool;

protected:
    void OnLateFrameUpdate() override {
        if (!Tool || Tool->IsFinished()) Engine::Application::Quit();
    }
};

std::vector<std::string> EveryItemModel() {
    std::vector<std::string> kinds;
    const auto folder = Engine::Application::AssetsDirectory() / "_Game" / "Inventory" / "Prefabs";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".prefab") kinds.push_back(entry.path().stem().string());
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// The tool scene: an orthographic camera looking at the item from its front, square pictures, a soft light
// from the upper left, and the thumbnail tool itself.
void BuildScene(int size, bool withName, const std::vector<std::string>& kinds) {
    auto cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetPosition({0, 0, -4});
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetMain(true);
    camera->SetNearClip(0.1f);
    camera->SetFarClip(20);
    camera->SetClearColor(Engine::Color::Clear());
    camera->SetTarget(Engine::RenderTexture::Create(size, size));

    auto light = Engine::SceneObject::Create("Light");
    light->SetEulerAngles({55, 30, 0});
    light->AddComponent<Engine::SceneLight>();

    // The label under the item, shown only with --with-name: on a canvas in front of the same camera.
    auto canvasObject = Engine::SceneObject::Create("Label Canvas");
    canvasObject->SetLayer(Engine::Layers::UI);
    auto canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetSpace(Engine::CanvasSpace::ScreenCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(1);
    if (!canvasObject->GetComponent<Engine::LayoutRect>()) canvasObject->AddComponent<Engine::LayoutRect>();
    auto labelObject = Engine::SceneObject::Create("Label", canvasObject.Get());
    labelObject->SetLayer(Engine::Layers::UI);
    auto rect = labelObject->AddComponent<Engine::LayoutRect>();
    rect->SetAnchors({0, 0}, {1, 0.16f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto label = labelObject->AddComponent<Engine::ScreenText>();
    label->SetAlignment(Engine::TextAlignment::Middle);
    label->SetFontSize(static_cast<float>(size) * 0.09f);
    label->SetColor({0.15f, 0.15f, 0.2f, 1});
    labelObject->SetActive(withName);

    std::string list;
    for (const std::string& kind : kinds) list += (list.empty() ? "" : " ") + kind;
    auto tool = Engine::SceneObject::Create("Thumbnails")->AddComponent<Thumbnail::DebugThumbnail>();
    tool->SetInventoryListText(list);
    tool->SetWithName(withName);
    tool->SetLabel(label);
    Engine::SceneObject::Create("Quit")->AddComponent<WhenFinished>()->Tool = tool;
}

int Thumbnails(const std::vector<std::string>& args) {
    int size = 256;
    bool withName = false;
    std::vector<std::string> kinds;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            size = std::atoi(args[++i].c_str());
            if (size < 16 || size > 2048) return Usage();
        } else if (args[i] == "--with-name") {
            withName = true;
        } else if (args[i] == "--assets" && i + 1 < args.size()) {
            Engine::Application::SetAssetsDirectory(args[++i]);
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Usage();
        } else {
            kinds.push_back(args[i]);
        }
    }
    if (kinds.empty()) kinds = EveryItemModel();
    if (kinds.empty()) {
        std::fprintf(stderr, "shelfpack-tools: no item models under %s\n",
                     Engine::Application::AssetsDirectory().string().c_str());
        return 1;
    }

    // A run that hangs stops after a minute of frames.
    const auto run = Tools::RunInHiddenWindow(
        60 * 60, [&] { BuildScene(size, withName, kinds); }, Tools::InfoToStderr);
    return Tools::Verdict(run, "the thumbnails");
}

}  // namespace

int main(int argc, char** argv) {
    Game::GameLayer::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "thumbnails") return Thumbnails(args);
    if (command == "hand-art") return HandArt(args);
    if (command == "promo-screens") return PromoScreens(args);
    if (command == "levels") return LevelsCommand(args);
    int code = -1;
    if (command == "gallery") code = GalleryCommand(args);
    if (command == "goals") code = GoalsCommand(args);
    if (command == "widths") code = WidthsCommand(args);
    if (command == "level-captures") code = LevelCapturesCommand(args);
    if (code == 2 || code == -1) return Usage();
    return code;
}
