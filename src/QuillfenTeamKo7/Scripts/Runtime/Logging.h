#pragma once

#include <exception>
#include <string_view>

namespace QuillfenTeamKo7 {

// The kit's logger over the engine log: tagged info and debug lines, plain warnings and errors.
class Logging {
public:
    static void Info(std::string_view message, std::string_view filter = "#Info#");
    static void Debug(std::string_view message, std::string_view filter = "#Debug#");
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& e);
    static void Exception(std::exception_ptr e);
    // Assertions are compiled out of the shipped game: the message goes nowhere.
    static void Assertion(std::string_view message);
};

}  // namespace QuillfenTeamKo7
