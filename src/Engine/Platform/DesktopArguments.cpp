/*
 * Turns the command line into a DesktopArguments value and supplies the help text for it. Parse
 * walks the words once from left to right, and an option that needs a value takes it from the same
 * word or the next one. The first problem fills Error and ends the walk, so options read before it
 * stay set and later ones are not looked at.
 */
#include "Engine/Platform/DesktopArguments.h"

#include <charconv>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Engine {

namespace {

// The whole text must be one number: "12x" stops the parse before its end, and a number too large
// for int sets ec. On failure out keeps its old value.
bool ReadCount(std::string_view text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return false;
    out = value;
    return true;
}

}  // namespace

const char* DesktopArguments::Usage() {
    return "options:\n"
           "  --headless         run without a window (nothing is drawn)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame to FILE (.png, or .jpg)\n"
           "  --scene NAME       start in the scene NAME\n"
           "  --data-dir DIR     keep saves and settings in DIR\n"
           "  --lang en|ja       the language to play in\n"
           "  --fps N            keep to N frames a second (headless: steps of 1/N s)\n"
           "  --help             show this\n";
}

DesktopArguments DesktopArguments::Parse(int argc, const char* const* argv) {
    DesktopArguments a;
    // Skips the program name; with argc 0 both ends are argv, giving an empty list.
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    for (size_t i = 0; i < words.size() && a.Error.empty(); ++i) {
        std::string_view word = words[i];
        std::string_view name = word, value;
        bool inlineValue = false;
        // "--fps=30" splits at the first '=', so a value may itself contain one.
        if (auto eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            inlineValue = true;
        }
        // Advancing i here keeps the loop from reading the value as an option. The next word is
        // taken even if it starts with "--"; an empty value is an error.
        auto takeValue = [&]() -> bool {
            if (!inlineValue && i + 1 < words.size()) value = words[++i];
            if (value.empty()) {
                a.Error = fmt::format("{0} needs a value", name);
                return false;
            }
            return true;
        };
        // A switch given a value, as in "--headless=1", falls through to the unknown option error.
        if (name == "--headless" && !inlineValue) {
            a.bHeadless = true;
        } else if (name == "--help" && !inlineValue) {
            a.bHelp = true;
        } else if (name == "--frames") {
            if (takeValue() && !ReadCount(value, a.Frames))
                a.Error = fmt::format("--frames needs a whole number above 0, not \"{0}\"", value);
        } else if (name == "--fps") {
            if (takeValue() && !ReadCount(value, a.Fps))
                a.Error = fmt::format("--fps needs a whole number above 0, not \"{0}\"", value);
        } else if (name == "--screenshot") {
            if (takeValue()) a.Screenshot = value;
        } else if (name == "--scene") {
            if (takeValue()) a.Scene = value;
        } else if (name == "--data-dir") {
            if (takeValue()) a.DataDir = value;
        } else if (name == "--lang") {
            if (takeValue()) {
                if (value == "en" || value == "ja")
                    a.Language = std::string(value);
                else
                    a.Error = fmt::format("--lang takes en or ja, not \"{0}\"", value);
            }
        } else {
            a.Error = fmt::format("unknown option \"{0}\"", word);
        }
    }
    return a;
}

}  // namespace Engine
