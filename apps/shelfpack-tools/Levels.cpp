// shelfpack-tools levels: every level file checked against the content rules, laid out with every seed the
// game can give it, and played to its end by a careful player through the board, headless and faster than the
// game runs; then a contact sheet of every level's opening board.

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Log.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "HiddenRun.h"
#include "Levels.h"
#include "_Game/Debug/Level/BoardPlaySeam.h"
#include "_Game/Debug/Level/CarefulPlayer.h"
#include "_Game/Debug/Level/LevelChecker.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Data/LevelInfo.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

namespace {

using Global = Game::Global;
using LevelCheck::PlayReport;

// Returns 2 so that a caller can leave with `return Usage()`; 1 is kept for checks that ran and
// failed.
int Usage() {
    std::fputs(
        "usage: shelfpack-tools levels [--files FROM-TO] [--play FROM-TO | --no-play] [--retries N]\n"
        "                              [--sheet FILE | --no-sheet] [--assets DIR]\n"
        "  Checks the level files (1-40 unless told): the content rules, the shelf laid out for retries 0 to 20\n"
        "  (and for the repeating tail with the seeds of levels 41 to 200), and plays levels FROM to TO (1-48\n"
        "  unless told) with a careful player, each also after 1 to N retries when asked (a count of the\n"
        "  shuffles won). Writes a contact sheet of every level's opening board (docs/levels.png).\n",
        stderr);
    return 2;
}

// Reads "3-9" as 3 to 9 and a lone "7" as 7 to 7. An empty side, as in "-5" or "5-", makes stoi
// throw and gives false, and so does a backward range such as "9-3". The outputs may already be
// changed when it returns false, so the callers stop there.
bool ParseRange(const std::string& text, int& from, int& to) {
    const size_t dash = text.find('-');
    try {
        from = std::stoi(text.substr(0, dash));
        to = dash == std::string::npos ? from : std::stoi(text.substr(dash + 1));
    } catch (const std::exception&) {
        return false;
    }
    return from >= 1 && to >= from;
}

// Game time of a level played at the game's frame rate.
constexpr double FrameTime = 1.0 / 60.0;
// A level that has not ended after ten minutes of play is reported as stuck.
constexpr int MaxFrames = 60 * 60 * 10;

// One play of one level. Errors holds the texts of the error and exception lines logged during it,
// which count against the level even when it was won.
struct Played {
    int Level = 0;
    PlayReport Report;
    double Seconds = 0;  // wall time
    std::vector<std::string> Errors;
};

// Plays a level once from a fresh board; retryCount 0 is the first attempt, higher counts are the
// shuffles met on retrying. The log capture is made before the board opens and read after it
// closes, so errors from both ends are collected. The wall time covers opening and closing too.
Played PlayOne(Engine::HeadlessDriver& driver, int level, int retryCount) {
    Played played;
    played.Level = level;
    Engine::LogCapture log;
    LevelCheck::BoardPlaySeam seam;
    const auto start = std::chrono::steady_clock::now();
    // This early return leaves Seconds at 0, which PlayText has to allow for.
    if (!seam.Open(level, retryCount)) {
        played.Report.Why = "the board could not open the level";
        return played;
    }
    LevelCheck::CarefulPlayer player(seam, driver);
    played.Report = player.Play(MaxFrames);
    seam.Close();
    played.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& entry : log.Entries())
        if (entry.Level == Engine::LogLevel::Error || entry.Level == Engine::LogLevel::Exception)
            played.Errors.push_back(entry.Text);
    return played;
}

// The speed is game time over wall time: 3600 frames are 60 s of play, so a run that took 0.5 s
// shows as 120x. A play without wall time shows 0x instead of dividing by zero.
std::string PlayText(const Played& p) {
    const PlayReport& r = p.Report;
    const double gameSeconds = r.Frames * FrameTime;
    return fmt::format("{0} in {1} frames ({2:.0f} s), {3} taps, stock peak {4}, {5}, {6:.0f}x real time",
                       r.bWon ? "won" : "LOST", r.Frames, gameSeconds, r.Taps, r.PeakStock,
                       r.bExpanded ? "expansion NEEDED" : "no expansion",
                       p.Seconds > 0 ? gameSeconds / p.Seconds : 0.0);
}

// Takes the picture of each level's opening board, one level after another, in a hidden window.
class SheetShooter : public Engine::SceneComponent {
public:
    std::vector<int> Levels;
    std::filesystem::path Folder;
    // Index into Levels of the board being opened or photographed; it moves on only in the frame
    // after a picture was requested.
    size_t Next = 0;
    // Frames counted since Open during which the board accepted picks.
    int Wait = 0;
    bool bRequested = false;

protected:
    void OnLateFrameUpdate() override {
        // Loading the next scene in the same frame as the request would replace the board before
        // its picture is taken, so the move to the next level waits for this following update.
        if (bRequested) {
            // The picture is written right after the frame that asked for it.
            bRequested = false;
            ++Next;
            Open();
            return;
        }
        // Reached one frame after the last picture, when Open found no level left and loaded
        // nothing. An empty list ends here at once.
        if (Next >= Levels.size()) {
            Engine::Application::Quit();
            return;
        }
        auto board = Engine::ComponentRegistry::FindFirst<Game::GameController>();
        // The count sits last in the condition, so it grows only while a board exists and takes
        // picks. The picture is asked for in the 21st such frame, which gives the opening board
        // time to settle.
        if (board && board->GetContext().IsPickEnabled && ++Wait > 20) {
            Engine::ScreenCapture::Request((Folder / fmt::format("{0}.png", Levels[Next])).string());
            bRequested = true;
        }
    }

public:
    // Public because WriteSheet makes the first call; the later ones come from OnLateFrameUpdate.
    void Open() {
        Wait = 0;
        if (Next >= Levels.size()) return;
        // The flow reads the player's level in its first frame: set in memory, never saved.
        const int level = Levels[Next];
        // The callback keeps its own copy of the level, so it does not depend on Next or on this
        // call still running.
        Engine::SceneManager::Load(std::string(Game::GameController::SceneName),
                                   [level] { Game::SaveData::PlayerDataSaver::Instance().Data().Level = level; });
    }
};

// Shrinks a picture by a whole factor, averaging each square of pixels.
Engine::Image Shrink(const Engine::Image& image, int factor) {
    // Whole division drops the pixels that do not fill a square: at factor 3 a width of 1000
    // becomes 333, and the last column is left out.
    Engine::Image out(image.Width() / factor, image.Height() / factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Engine::Rgba8 p = image.Pixel(x * factor + dx, y * factor + dy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
            // The averages round down: with 9 pixels a channel sum of 1000 gives 111. The largest
            // sum, 9 * 255 = 2295, is far within an int, and no average can pass 255.
            const int n = factor * factor;
            out.SetPixel(x, y,
                         {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                          static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)});
        }
    return out;
}

// Photographs the levels in one hidden run, then reads the pictures back and tiles them. The
// levels must not be empty, since the first picture sets the cell size. The limit of 600 frames a
// level is one budget for the whole run, so a slow board can use what quick ones left.
bool WriteSheet(const std::vector<int>& levels, const std::filesystem::path& sheet) {
    // Lies in the run's own data folder, so LevelsCommand removes the single pictures along with
    // it.
    const std::filesystem::path folder = Engine::Application::DataDirectory() / "sheet";
    std::filesystem::create_directories(folder);
    Engine::Runtime::Reset();
    Engine::Ref<SheetShooter> shooter;
    // The boards' own chatter stays out of the report; what goes wrong does not.
    const auto run = Tools::RunInHiddenWindow(600 * static_cast<int>(levels.size()),
                                              [&] {
                                                  // The shooter lives outside the board's scene, so each level's scene
                                                  // can replace the last.
                                                  auto object = Engine::SceneObject::Create("Sheet Shooter");
                                                  Engine::SceneManager::KeepAcrossLoads(*object);
                                                  shooter = object->AddComponent<SheetShooter>();
                                                  shooter->Levels = levels;
                                                  shooter->Folder = folder;
                                                  shooter->Open();
                                              },
                                              {});
    // Only the runner's own failure stops here. A run that used up its frames before all the
    // boards were taken shows up below as a missing picture.
    if (run.Code != 0) return false;

    constexpr int Factor = 3, Columns = 8;
    std::vector<Engine::Image> shots;
    for (int level : levels) {
        auto shot = Engine::ImageFile::Load((folder / fmt::format("{0}.png", level)).string());
        if (!shot) {
            std::fprintf(stderr, "shelfpack-tools: no picture of level %d\n", level);
            return false;
        }
        shots.push_back(Shrink(*shot, Factor));
    }
    // Every picture is copied with the size of the first, so all of them need to be at least that
    // large.
    const int w = shots.front().Width(), h = shots.front().Height(), gap = 6;
    // Rounds up so that a part-filled row still gets its space: 40 pictures need 5 rows, 41 need
    // 6.
    const int rows = (static_cast<int>(shots.size()) + Columns - 1) / Columns;
    // Each cell brings one gap and the extra one closes the far edge, so the border is as wide as
    // the space between pictures.
    Engine::Image out(Columns * (w + gap) + gap, rows * (h + gap) + gap, Engine::Rgba8{40, 36, 44, 255});
    for (size_t i = 0; i < shots.size(); ++i) {
        // Fills row by row: picture 10 lands in column 2 of row 1, so with w = 100 its left edge
        // is at 6 + 2 * 106 = 218.
        const int ox = gap + static_cast<int>(i % Columns) * (w + gap),
                  oy = gap + static_cast<int>(i / Columns) * (h + gap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.SetPixel(ox + x, oy + y, shots[i].Pixel(x, y));
    }
    return Engine::ImageFile::WritePng(out, sheet.string());
}

}  // namespace

// Reads all the options before touching the disk, so a usage error leaves nothing behind. After
// that, failures gathers what went wrong in the checks, the plays and the sheet, and decides the
// exit code at the end.
int LevelsCommand(const std::vector<std::string>& args) {
    // Levels past the last file reuse earlier files with the level number as seed, so the default
    // also plays the first eight of those.
    int playFrom = 1, playTo = Global::Level::Max + 8;
    int fileFrom = 1, fileTo = Global::Level::Max;
    int retries = 0;
    bool bPlay = true;
    std::optional<std::filesystem::path> sheet;
    bool bSheet = true;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--play" && i + 1 < args.size()) {
            if (!ParseRange(args[++i], playFrom, playTo)) return Usage();
        } else if (args[i] == "--files" && i + 1 < args.size()) {
            // Files end at Level::Max, so this range is bounded; the one for --play is not, as
            // levels go on past the files.
            if (!ParseRange(args[++i], fileFrom, fileTo) || fileTo > Global::Level::Max) return Usage();
        } else if (args[i] == "--retries" && i + 1 < args.size()) {
            try {
                retries = std::stoi(args[++i]);
            } catch (const std::exception&) {
                return Usage();
            }
            if (retries < 0) return Usage();
        } else if (args[i] == "--no-play") {
            bPlay = false;
        } else if (args[i] == "--sheet" && i + 1 < args.size()) {
            sheet = args[++i];
        } else if (args[i] == "--no-sheet") {
            bSheet = false;
        } else if (args[i] == "--assets" && i + 1 < args.size()) {
            Engine::Application::SetAssetsDirectory(args[++i]);
        } else {
            return Usage();
        }
    }
    // Worked out after the loop because it depends on the assets folder, so --assets counts
    // wherever it stands among the options.
    if (!sheet) sheet = Engine::Application::AssetsDirectory().parent_path() / "docs" / "levels.png";

    // Saves and pictures of the run go to a folder of its own, never to the player's.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / fmt::format("shelfpack-levels-{0}", ::getpid());
    // Process ids are used again, so a folder left by an earlier run could carry the same name,
    // and its saves would leak into this one.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // Comes before the runtime reset and the driver, so that nothing they start works with the
    // player's folder.
    Engine::Application::SetDataDirectory(dataDir);
    Engine::Runtime::Reset();
    Engine::HeadlessDriver driver(FrameTime);

    int failures = 0;
    LevelCheck::LevelChecker checker(driver);
    std::string problem;
    {
        // The capture keeps the loader's log lines off the report; its braces end it before any
        // play starts a capture of its own.
        Engine::LogCapture quiet;
        // The level checks rely on the item master, so the run cannot go on without it and cleans
        // up its folder here.
        if (!checker.LoadMaster(problem)) {
            std::printf("item master: %s\n", problem.c_str());
            std::filesystem::remove_all(dataDir);
            return 1;
        }
    }

    int layouts = 0, wins = 0, played = 0;
    long long frames = 0;
    double playSeconds = 0;
    std::vector<Played> results;
    // Plays the first attempt of a level and adds it to the totals. It counts as a win only
    // without the expansion and without logged errors; anything else is one failure.
    auto play = [&](int level) {
        Played p = PlayOne(driver, level, 0);
        ++played;
        frames += p.Report.Frames;
        playSeconds += p.Seconds;
        const bool bGood = p.Report.bWon && !p.Report.bExpanded && p.Errors.empty();
        wins += bGood ? 1 : 0;
        if (!bGood) ++failures;
        return p;
    };
    // The other shuffles a player meets on retrying: how many of them the careful player wins.
    auto reshuffled = [&](int level) {
        // Without --retries the empty text leaves the report line as it is. The replays are for
        // information: 3 wins in 5 print "; retries won 3/5" and touch neither the totals nor
        // failures.
        if (retries == 0) return std::string();
        int won = 0;
        for (int retry = 1; retry <= retries; ++retry) {
            const Played p = PlayOne(driver, level, retry);
            won += p.Report.bWon && !p.Report.bExpanded ? 1 : 0;
        }
        return fmt::format("; retries won {0}/{1}", won, retries);
    };
    // More than formatting: it also plays the retries of the level through reshuffled, so calling
    // it can take a while.
    auto printPlay = [&](const Played& p) {
        std::string text = PlayText(p);
        if (!p.Report.Why.empty() && !p.Report.bWon) text += ": " + p.Report.Why;
        return text + reshuffled(p.Level);
    };

    int files = 0;
    for (int file = fileFrom; file <= fileTo; ++file) {
        ++files;
        LevelCheck::FileReport report;
        {
            Engine::LogCapture quiet;
            report = checker.CheckFile(file);
        }
        layouts += report.Layouts;
        std::string line = fmt::format("level {0:>3}", file);
        // The line starts with the number alone, since a report may come without a level; the
        // details are added only when there is one.
        if (report.Level) {
            line += fmt::format("  {0:<8} {1:>2} items {2:>2} boxes {3:>2} kinds  rows {4}  {5} layouts",
                                report.Level->Alignment, report.Level->InventoryIds.Ids.size(),
                                report.Level->Goals.Ids.size(), report.Kinds, report.Rows, report.Layouts);
        }
        line += report.Problems.empty() ? " ok" : fmt::format(" {0} PROBLEMS", report.Problems.size());
        // Counts once however many problems the file has. A file with problems is not played
        // below, so it adds at most one failure.
        if (!report.Problems.empty()) ++failures;
        if (bPlay && file >= playFrom && file <= playTo && report.Problems.empty())
            line += "  " + printPlay(play(file));
        std::printf("%s\n", line.c_str());
        for (const std::string& p : report.Problems) std::printf("    %s\n", p.c_str());
        // Shows each level as it is finished even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    // Takes up only the levels beyond the files, 41 to 48 by default. Lower ones are played in the
    // loop above, and only if their file is checked too: --files 1-5 with --play 1-10 plays 1 to
    // 5.
    for (int level = std::max(playFrom, Global::Level::Max + 1); bPlay && level <= playTo; ++level) {
        const Played p = play(level);
        std::printf("level %3d  file %d, seed %d  %s\n", level, Game::LevelInfo::LevelFile(level), level,
                    printPlay(p).c_str());
        for (const std::string& e : p.Errors) std::printf("    %s\n", e.c_str());
        std::fflush(stdout);
    }
    // Frames and seconds come from first attempts alone, so retries do not shift the speed
    // figures.
    const double gameSeconds = static_cast<double>(frames) * FrameTime;
    std::printf(
        "%d level files, %d layouts; %d of %d levels played won without the expansion; "
        "%lld frames (%.0f s of play) in %.2f s, %.0fx real time, %.1f ms a level\n",
        files, layouts, wins, played, frames, gameSeconds, playSeconds,
        playSeconds > 0 ? gameSeconds / playSeconds : 0.0, played ? playSeconds * 1000 / played : 0.0);

    if (bSheet) {
        std::vector<int> levels;
        // The sheet shows every level, whatever --files and --play narrowed the checks to.
        for (int level = 1; level <= Global::Level::Max; ++level) levels.push_back(level);
        if (WriteSheet(levels, *sheet)) {
            std::printf("contact sheet: %s\n", sheet->string().c_str());
        } else {
            std::printf("contact sheet: could not be written to %s\n", sheet->string().c_str());
            ++failures;
        }
    }
    // The runtime is reset while its data folder still exists; only then is the folder removed.
    Engine::Runtime::Reset();
    std::filesystem::remove_all(dataDir);
    if (failures) std::printf("%d FAILED\n", failures);
    return failures == 0 ? 0 : 1;
}
