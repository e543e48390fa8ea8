/*
 * Passes messages on to the engine log; Info and Debug lines first get their filter tag put in
 * front. Debug lines go out at the engine's info level too, so the tag is what tells the two
 * apart.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"

#include <string>

#include "Engine/Log.h"

namespace QuillfenTeamKo7 {
namespace {

// Reserves the exact length up front: "#Info#" and "ready" need 6 + 1 + 5 = 12 characters.
std::string Tagged(std::string_view filter, std::string_view message) {
    std::string line;
    line.reserve(filter.size() + 1 + message.size());
    line.append(filter).append(" ").append(message);
    return line;
}

}  // namespace

void Logging::Info(std::string_view message, std::string_view filter) { Engine::Log::Info(Tagged(filter, message)); }
void Logging::Debug(std::string_view message, std::string_view filter) { Engine::Log::Info(Tagged(filter, message)); }
void Logging::Warning(std::string_view message) { Engine::Log::Warning(message); }
void Logging::Error(std::string_view message) { Engine::Log::Error(message); }
void Logging::Exception(const std::exception& e) { Engine::Log::Exception(e); }
void Logging::Exception(std::exception_ptr e) { Engine::Log::Exception(e); }
void Logging::Assertion(std::string_view) {}

}  // namespace QuillfenTeamKo7
