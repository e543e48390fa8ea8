#pragma once

#include <functional>
#include <string>

namespace Tools {

// How a run in the hidden window ended.
struct HiddenRun {
    int Code = 0;            // the runner's exit code (0 when the window opened and the frames ran)
    bool bFinished = false;  // the scene asked to quit before the frame limit
    int Errors = 0;          // error and exception lines logged
};

// What a run does with an info line it logs (nothing when empty).
using InfoLine = std::function<void(const std::string&)>;
// Prints an info line to standard error as the other lines are.
void InfoToStderr(const std::string& text);

// Runs the game's frames in a hidden window with a real OpenGL context and no display (SDL's offscreen driver
// unless SDL_VIDEODRIVER says otherwise), drawing each frame, from `start` until the scene asks to quit or
// `frames` frames have run. Warnings and errors the run logs go to standard error, info lines to `infoLine`.
HiddenRun RunInHiddenWindow(int frames, const std::function<void()>& start, const InfoLine& infoLine);

// The tools' verdict on such a run: the runner's code when it failed, else 1 (saying "{what} did not finish")
// when the scene never asked to quit, 1 when errors were logged, 0 otherwise.
int Verdict(const HiddenRun& run, const char* what);

}  // namespace Tools
