// ShelfPack on the desktop: the portrait window (or --headless), run from the command line; --help lists the
// options. Installing the game layer registers the game's types and scenes; the game starts as a player meets it,
// from the start-up scene. --scene opens another registered scene, and --level N plays from level N in this run
// without touching the saved progress until a level is won.
// `--scene Creative` plays the recording scene, with --pick-from-right for its pick-from-right mode.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "BuildInfo.h"
#include "Engine/Platform/DesktopRunner.h"
#include "Engine/Runtime.h"
#include "Engine/RuntimeLayer.h"
#include "Services/AdMediation/DesktopAdMediationSdk.h"
#include "WindowedPlatform.h"
#include "_Game/Creative/Creative.h"
#include "_Game/GameLayer.h"
#include "_Game/Scenes/Startup/Scripts/Startup.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

namespace {

int s_level = 0;  // --level N, 0 when not given

// Like the debug options' level: the player record in memory changes, its file only at the next save. Runs once
// the first scene stands, after the game has installed its save password.
void ApplyLevel() {
    if (s_level > 0) Game::SaveData::PlayerDataSaver::Instance().Data().Level = s_level;
}

const Engine::RuntimeLayer& DesktopLayer() {
    static const Engine::RuntimeLayer layer{"Desktop", nullptr, nullptr, &ApplyLevel};
    return layer;
}

// Takes --level N (or --level=N) out of the command line, leaving the rest for the runner. False, with the
// reason in `error`, when its value is not a whole number above 0.
bool TakeLevel(std::vector<const char*>& args, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        std::string_view word = args[i];
        std::string_view value;
        size_t taken = 1;
        if (word == "--level") {
            if (i + 1 < args.size()) value = args[i + 1];
            taken = 2;
        } else if (word.starts_with("--level=")) {
            value = word.substr(8);
        } else {
            continue;
        }
        int level = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
        if (value.empty() || ec != std::errc() || end != value.data() + value.size() || level <= 0) {
            error = "--level needs a whole number above 0, not \"" + std::string(value) + "\"";
            return false;
        }
        s_level = level;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(std::min(i + taken, args.size())));
        --i;
    }
    return true;
}

// Takes --pick-from-right out of the command line.
void TakePickFromRight(std::vector<const char*>& args) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (std::string_view(args[i]) != "--pick-from-right") continue;
        Game::Creative::SetPickFromRightOverride(true);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Game::GameLayer::Install();
    Engine::Runtime::Install(DesktopLayer());
    std::vector<const char*> args(argv, argv + argc);
    TakePickFromRight(args);
    // In a window the player closes the test ads' cards; headless runs close them at the end of their countdown.
    const bool headless = std::find_if(args.begin(), args.end(),
                                       [](const char* a) { return std::string_view(a) == "--headless"; }) != args.end();
    Services::AdMediation::DesktopAdMediationSdk::SetPlayerClosesCards(!headless);
    std::string error;
    if (!TakeLevel(args, error)) {
        std::fprintf(stderr, "%s: %s; --help lists the options\n", BuildInfo::ProductName, error.c_str());
        return 2;
    }
    const int code = Engine::DesktopRunner::Main(static_cast<int>(args.size()), args.data(),
                                                 std::string(Game::Startup::Startup::SceneName), MakeWindowedPlatform);
    for (const char* arg : args)
        if (std::string_view(arg) == "--help")
            std::printf(
                "  --level N          play from level N (saved once a level is won)\n"
                "  --pick-from-right  the recording scene (--scene Creative) sends any front item into its box\n");
    return code;
}
