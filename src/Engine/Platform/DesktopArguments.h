#pragma once

#include <string>

namespace Engine {

// The desktop game's command line: --headless, --frames N, --screenshot FILE, --scene NAME, --data-dir DIR,
// --lang en|ja, --fps N (each also as --option=value), and --help.
struct DesktopArguments {
    bool bHeadless = false;
    int Frames = 0;  // 0: run until closed
    std::string Screenshot;
    std::string Scene;
    std::string DataDir;
    std::string Language;
    int Fps = 0;  // 0: as the game asks
    bool bHelp = false;
    std::string Error;  // why the line could not be read; empty when it could

    static DesktopArguments Parse(int argc, const char* const* argv);
    static const char* Usage();
};

}  // namespace Engine
