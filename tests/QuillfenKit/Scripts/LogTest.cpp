/*
 * Checks what a log call leaves in the engine's log, namely the level and the finished text of its
 * entry. A table of calls covers formatting that works, with a new capture around each call, and a
 * second test covers formats that do not fit their arguments, which must throw and write nothing.
 * Calls without arguments skip formatting, so their braces come out untouched.
 */
#include "QuillfenKit/Scripts/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Log.h"

namespace {

using Engine::LogLevel;

struct LineCase {
    const char* Name;
    std::function<void()> Call;
    LogLevel Level;
    std::string Text;
};

TEST(LogTest, FormatsWithArgumentsAndKeepsPlainMessages) {
    const std::vector<LineCase> cases = {
        {"debug args", [] { Log::Debug("level {0} box {1}", 7, "A"); }, LogLevel::Info, "level 7 box A"},
        {"debug reuse", [] { Log::Debug("{1}-{0}-{1}", 1, 2); }, LogLevel::Info, "2-1-2"},
        {"debug plain", [] { Log::Debug("tap {0"); }, LogLevel::Info, "tap {0"},
        {"warn args", [] { Log::Warn("slot {0} taken", 3); }, LogLevel::Warning, "slot 3 taken"},
        // Text from outside (a player name, a file line) with braces must print as it is.
        {"warn plain", [] { Log::Warn("json {\"a\":1}"); }, LogLevel::Warning, "json {\"a\":1}"},
        {"error args", [] { Log::Error("{0}/{1}", "a", 2.5); }, LogLevel::Error, "a/2.5"},
        {"error plain", [] { Log::Error("} {"); }, LogLevel::Error, "} {"},
        // The game's composite rules: widths, digit counts and patterns, escaped braces.
        {"debug width", [] { Log::Debug("[{0,5}|{1,-4}]", 42, "ab"); }, LogLevel::Info, "[   42|ab  ]"},
        {"debug digits", [] { Log::Debug("level {0:D3} at {1:00.0}s", 7, 3.25); }, LogLevel::Info,
         "level 007 at 03.3s"},
        {"warn braces", [] { Log::Warn("{{slot}} {0}", 3); }, LogLevel::Warning, "{slot} 3"},
    };
    for (const auto& c : cases) {
        // One capture per row: a capture shared by the loop would still hold earlier entries, and
        // both the count of one and Entries()[0] would be wrong from the second row on.
        Engine::LogCapture capture;
        c.Call();
        // An ASSERT, because the next lines read Entries()[0], which must exist.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.Name;
        EXPECT_EQ(capture.Entries()[0].Level, c.Level) << c.Name;
        EXPECT_EQ(capture.Entries()[0].Text, c.Text) << c.Name;
    }
}

TEST(LogTest, MismatchedFormatRaisesAndWritesNothing) {
    Engine::LogCapture capture;
    EXPECT_THROW(Log::Debug("{0} {1}", 1), Engine::FormatError);
    EXPECT_THROW(Log::Warn("{0", 1), Engine::FormatError);
    EXPECT_THROW(Log::Error("{x}", 1), Engine::FormatError);
    // fmt's automatic numbering is not part of the rules.
    EXPECT_THROW(Log::Debug("{}", 1), Engine::FormatError);
    // The same capture spans all four calls, so not even a partly formatted line may have been
    // written before the throw.
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
