#pragma once

namespace Game {

// Marks a debug tool's work finished when the task that holds it ends, however it ends: done, failed or cancelled
// with its scene. The tools' tests and the command line wait on that flag.
class FinishedMark {
public:
    explicit FinishedMark(bool& finished) : _finished(finished) {}
    ~FinishedMark() { _finished = true; }
    FinishedMark(const FinishedMark&) = delete;
    FinishedMark& operator=(const FinishedMark&) = delete;

private:
    bool& _finished;
};

}  // namespace Game
