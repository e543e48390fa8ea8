// gallery [--out FILE] [--cell N] [--columns N] [--assets DIR] KIND ...
//   The thumbnails of the kinds, in rows, as one PNG (gallery.png unless --out).
// goals [--out FILE] [--slots N] [--cell N] [--assets DIR] GOALS
//   One row of thumbnails per goal list; GOALS holds lists of item ids separated by tabs, ids by colons.
// widths [--max W] [--assets DIR] KIND ...
//   "{kind} {width}" for every kind no wider than W (1.2 unless given), one a line.
// level-captures [--levels FROM-TO] [--assets DIR]
//   Lays out each level's shelf as the game seeds it and writes Capture/Level/{level}.jpg beside the asset folder.

#include "Captures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Application.h"
#include "Engine/Async/Task.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/Log.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Runtime.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "HiddenRun.h"
#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Debug/Ko7/DebugKo7Tools.h"
#include "_Game/Debug/Level/DebugLevel.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "shelfpack-tools: %s\n", message.c_str());
    return 1;
}

std::optional<int> Number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 100000) return std::nullopt;
    return static_cast<int>(value);
}

// Runs frames without a window until `task` is done; the asset loads it waits on advance with the frames.
template <class T>
bool RunUntilDone(Engine::Task<T>& task) {
    Engine::NullRenderer renderer;
    Engine::Renderer::SetActive(&renderer);
    for (int frame = 0; frame < 60 * 60 && !task.IsDone(); ++frame) Engine::FrameLoop::RunFrame(1.0 / 60);
    Engine::Renderer::SetActive(nullptr);
    return task.IsDone();
}

// The pictures a tool reports ("Capture {path}") go to standard output.
void PrintCaptured(const std::string& info) {
    if (info.starts_with("Capture ")) std::printf("%s\n", info.c_str());
}

// Prints what the content tools log, and counts what went wrong.
struct LogToStderr {
    int Failures = 0;
    LogToStderr() {
        Engine::Log::SetSink([this](const Engine::LogEntry& entry) {
            if (entry.Level == Engine::LogLevel::Error || entry.Level == Engine::LogLevel::Exception) ++Failures;
            if (entry.Level != Engine::LogLevel::Info)
                std::fprintf(stderr, "[%s] %s\n", Engine::LogLevelName(entry.Level), entry.Text.c_str());
            else
                PrintCaptured(entry.Text);
        });
    }
    ~LogToStderr() { Engine::Log::SetSink({}); }
};

int WritePicture(Engine::Task<Engine::Image>& task, const std::string& out) {
    if (!RunUntilDone(task)) return Fail("the pictures did not load");
    Engine::Image image;
    try {
        image = task.Result();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!Engine::ImageFile::WritePng(image, out)) return Fail("could not write " + out);
    std::printf("%s %dx%d\n", out.c_str(), image.Width(), image.Height());
    return 0;
}

// Common options: --assets DIR and the given number options; the rest are the words.
struct Parsed {
    std::string Out;
    std::vector<std::string> Words;
    bool bOk = true;
};

Parsed Parse(const std::vector<std::string>& args, std::initializer_list<std::pair<const char*, int*>> numbers) {
    Parsed p;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool matched = false;
        for (const auto& [name, target] : numbers)
            if (a == name && hasValue) {
                auto n = Number(args[++i]);
                if (!n) p.bOk = false;
                *target = n.value_or(0);
                matched = true;
            }
        if (matched) continue;
        if (a == "--assets" && hasValue) {
            Engine::Application::SetAssetsDirectory(args[++i]);
        } else if (a == "--out" && hasValue) {
            p.Out = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            p.bOk = false;
        } else {
            p.Words.push_back(a);
        }
    }
    return p;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

// Ends the run once the level-capture tool has written its last picture.
class WhenCaptured : public Engine::SceneComponent {
public:
    Engine::Ref<Game::DebugLevel::DebugLevel> Tool;

protected:
    void OnLateFrameUpdate() override {
        if (!Tool || Tool->IsFinished()) Engine::Application::Quit();
    }
};

}  // namespace

int GalleryCommand(const std::vector<std::string>& args) {
    int cell = Game::DebugInventory::DefaultCell, columns = 6;
    Parsed p = Parse(args, {{"--cell", &cell}, {"--columns", &columns}});
    if (!p.bOk || p.Words.empty()) return 2;
    LogToStderr log;
    auto task = Game::DebugInventory::GalleryAsync(Joined(p.Words), cell, columns, {});
    return WritePicture(task, p.Out.empty() ? "gallery.png" : p.Out);
}

int GoalsCommand(const std::vector<std::string>& args) {
    int cell = Game::DebugInventory::DefaultCell, slots = 3;
    Parsed p = Parse(args, {{"--cell", &cell}, {"--slots", &slots}});
    if (!p.bOk || p.Words.size() != 1) return 2;
    LogToStderr log;
    auto task = Game::DebugInventory::GoalRowsAsync(p.Words.front(), slots, cell, {});
    return WritePicture(task, p.Out.empty() ? "goals.png" : p.Out);
}

int WidthsCommand(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    float maxWidth = 1.2f;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max" && i + 1 < args.size()) {
            char* end = nullptr;
            maxWidth = std::strtof(args[++i].c_str(), &end);
            if (*end != '\0') return 2;
        } else {
            rest.push_back(args[i]);
        }
    }
    Parsed p = Parse(rest, {});
    if (!p.bOk || p.Words.empty()) return 2;
    LogToStderr log;
    auto task = Game::DebugKo7Tools::ListInventory(Joined(p.Words), maxWidth, {});
    if (!RunUntilDone(task)) return Fail("the items did not load");
    try {
        const std::string lines = task.Result();
        if (!lines.empty()) std::printf("%s\n", lines.c_str());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return log.Failures == 0 ? 0 : 1;
}

int LevelCapturesCommand(const std::vector<std::string>& args) {
    int first = 1, last = 1;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--levels" && i + 1 < args.size()) {
            const std::string range = args[++i];
            const size_t dash = range.find('-');
            auto a = Number(range.substr(0, dash));
            auto b = dash == std::string::npos ? a : Number(range.substr(dash + 1));
            if (!a || !b || *b < *a) return 2;
            first = *a;
            last = *b;
        } else {
            rest.push_back(args[i]);
        }
    }
    Parsed p = Parse(rest, {});
    if (!p.bOk || !p.Words.empty()) return 2;

    const auto run = Tools::RunInHiddenWindow(
        600 * (last - first + 1),
        [&] {
            // The tool scene, told the range before its first frame starts it.
            Engine::SceneManager::LoadNow(std::string(Game::DebugLevel::DebugLevel::SceneName));
            auto tool = Engine::ComponentRegistry::FindFirst<Game::DebugLevel::DebugLevel>();
            if (tool) tool->SetRange(first, last);
            Engine::SceneObject::Create("Quit")->AddComponent<WhenCaptured>()->Tool = tool;
        },
        PrintCaptured);
    return Tools::Verdict(run, "the level captures");
}
