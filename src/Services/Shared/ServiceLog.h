#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Services {

// What the local services report, one JSON object a line, in "services/<service>.jsonl" of the data folder, so a
// player or a test can read what the game told each service. Keys keep the order they were added in; numbers are
// written the same way whatever the player's language. Keys and tokens of the service settings never go here.
class ServiceLog {
public:
    using Line = nlohmann::ordered_json;

    static std::filesystem::path Folder();
    static std::filesystem::path FileOf(std::string_view service);
    // Appends one line. A file that cannot be written is logged once per service as an error; the game goes on.
    static void Append(std::string_view service, const Line& line);
    // Every line of a service's file, parsed (tests and tools); empty when there is no file.
    static std::vector<Line> Read(std::string_view service);

    static void Reset();
};

}  // namespace Services
