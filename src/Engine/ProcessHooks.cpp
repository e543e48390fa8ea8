/*
 * Keeps two process-wide lists of callbacks and runs each in registration order. Running a list
 * does not empty it, so the same hooks run again next time.
 */
#include "Engine/ProcessHooks.h"

#include <vector>

namespace Engine {
namespace {
// Built on first call, so static initializers in other files can register hooks whatever order
// they run in.
std::vector<std::function<void()>>& Before() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
std::vector<std::function<void()>>& After() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void ProcessHooks::OnBeforeFirstScene(std::function<void()> reset) { Before().push_back(std::move(reset)); }
void ProcessHooks::OnAfterFirstSceneLoaded(std::function<void()> hook) { After().push_back(std::move(hook)); }

void ProcessHooks::RunBeforeFirstScene() {
    for (size_t i = 0; i < Before().size(); ++i) Before()[i]();
}

void ProcessHooks::RunAfterFirstSceneLoaded() {
    for (size_t i = 0; i < After().size(); ++i) After()[i]();
}

}  // namespace Engine
