#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Engine/Text/CompositeFormat.h"

// The maker's common logger: "{0}"-style placeholders filled from the arguments by the game's composite formatter
// ("{0,5}", "{0:D3}", "{{" and the rest, see Engine/Text/CompositeFormat.h), written to the engine log.
// Without arguments a message is written as it stands, braces and all, at every level.
class Log {
public:
    template <class... Args>
    static void Debug(std::string_view message, Args&&... args) {
        Write(0, Compose(message, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(std::string_view message, Args&&... args) {
        Write(1, Compose(message, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(std::string_view message, Args&&... args) {
        Write(2, Compose(message, std::forward<Args>(args)...));
    }

private:
    // A message that does not match its arguments raises Engine::FormatError to the caller.
    template <class... Args>
    static std::string Compose(std::string_view message, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(message);
        } else {
            return Engine::CompositeFormat::Format(message, args...);
        }
    }
    // 0 info, 1 warning, 2 error: keeps the engine log header out of every includer.
    static void Write(int level, const std::string& line);
};
