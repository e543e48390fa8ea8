/*
 * Captures what each Logging method writes and compares level and text with the expected entry.
 * Info and Debug share the info level and differ by the tag in front, while warnings and errors
 * carry no tag. Exceptions get an entry of their own level, and Assertion leaves the log empty.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Log.h"

namespace {

using Engine::LogLevel;
using QuillfenTeamKo7::Logging;

struct LineCase {
    const char* Name;
    std::function<void()> Call;
    LogLevel Level;
    std::string Text;
};

TEST(LoggingTest, WritesEachLevelWithItsTag) {
    // A filter passed to Info replaces its tag instead of being added to it. The warning holds an
    // index and an unclosed brace: messages are written as they are, and a formatting step would
    // change or reject this one.
    const std::vector<LineCase> cases = {
        {"info", [] { Logging::Info("Start SDK"); }, LogLevel::Info, "#Info# Start SDK"},
        {"info empty", [] { Logging::Info(""); }, LogLevel::Info, "#Info# "},
        {"info own filter", [] { Logging::Info("m", "#Ads#"); }, LogLevel::Info, "#Ads# m"},
        {"debug", [] { Logging::Debug("step"); }, LogLevel::Info, "#Debug# step"},
        {"warning", [] { Logging::Warning("Slot {0} is {missing"); }, LogLevel::Warning, "Slot {0} is {missing"},
        {"error", [] { Logging::Error("Broken row"); }, LogLevel::Error, "Broken row"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one covers this call alone.
        Engine::LogCapture capture;
        c.Call();
        ASSERT_EQ(capture.Entries().size(), 1u) << c.Name;
        EXPECT_EQ(capture.Entries()[0].Level, c.Level) << c.Name;
        EXPECT_EQ(capture.Entries()[0].Text, c.Text) << c.Name;
    }
}

TEST(LoggingTest, ExceptionGoesToTheExceptionEntryWithItsMessage) {
    Engine::LogCapture capture;
    Logging::Exception(std::runtime_error("Save failed"));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Exception);
    // Searches for the message rather than comparing the whole text, as the entry may hold more
    // than the message.
    EXPECT_NE(capture.Entries()[0].Text.find("Save failed"), std::string::npos);
}

TEST(LoggingTest, AssertionWritesNothing) {
    Engine::LogCapture capture;
    Logging::Assertion("never shown");
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
