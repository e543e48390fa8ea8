#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// One line of the engine log.
struct LogEntry {
    LogLevel Level;
    std::string Text;
};

// The engine's log. Everything goes through one sink: the app prints to standard error, tests capture lines.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Writes the exception's type, message and (where known) where it was raised.
    static void Exception(const std::exception& e);
    static void Exception(std::exception_ptr e);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores the standard-error printer.
    static void SetSink(Sink sink);
};

// Collects every log line while it lives (tests); the previous sink is restored afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _entries.clear(); }
    // Also pass lines on to standard error (off by default).
    void SetEcho(bool echo) { _echo = echo; }

private:
    std::vector<LogEntry> _entries;
    Log::Sink _previous;
    bool _echo = false;
};

}  // namespace Engine
