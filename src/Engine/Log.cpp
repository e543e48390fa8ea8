/*
 * Sends each log line through one replaceable sink. The level helpers and both exception forms end
 * in Write, which builds a LogEntry and calls the current sink on the caller's thread. LogCapture
 * swaps in a sink that stores entries, and puts the earlier one back when it is destroyed.
 */
#include "Engine/Log.h"

#include <cxxabi.h>
#include <cstdio>
#include <memory>
#include <typeinfo>

namespace Engine {
namespace {

void PrintToStderr(const LogEntry& entry) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.Level), entry.Text.c_str());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = PrintToStderr;
    return sink;
}

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) { CurrentSink()(LogEntry{level, std::string(message)}); }

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(const std::exception& e) {
    // typeid on a reference to a polymorphic type gives the dynamic type, so a derived exception
    // is logged under its own name.
    Write(LogLevel::Exception, Demangle(typeid(e).name()) + ": " + e.what());
}

void Log::Exception(std::exception_ptr e) {
    // Rethrowing is how the type behind the pointer is recovered. A null pointer writes nothing.
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

void Log::SetSink(Sink sink) { CurrentSink() = sink ? std::move(sink) : Sink(PrintToStderr); }

// The current sink is copied before it is replaced. The new one holds this object's address, so
// the destructor must remove it; nested captures must end in reverse order.
LogCapture::LogCapture() : _previous(CurrentSink()) {
    Log::SetSink([this](const LogEntry& entry) {
        _entries.push_back(entry);
        if (_echo) PrintToStderr(entry);
    });
}

LogCapture::~LogCapture() { Log::SetSink(_previous); }

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : _entries) out.push_back(e.Text);
    return out;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.Level == level) out.push_back(e.Text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts entries, not occurrences: a line holding the text twice adds one. An empty text matches
// every entry.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.Text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace Engine
