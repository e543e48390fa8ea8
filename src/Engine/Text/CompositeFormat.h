#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Engine/Text/FormatArg.h"
#include "Engine/Text/FormatError.h"

namespace Engine {

// The game's one formatter for texts with numbered placeholders, the rules every text and log line of the game
// is written in:
//
//   "{0}" the first argument, "{1}" the second, as often and in any order;
//   "{0,5}" right-aligned in 5 characters, "{0,-5}" left-aligned;
//   "{0:D3}" a whole number with at least 3 digits (007), "{0:X}" in hexadecimal, "{0:F2}" two decimals,
//   "{0:N0}" with thousands separators, "{0:P1}" as a percentage, "{0:E2}", "{0:G}";
//   "{0:00.0}", "{0:#,##0}", "{0:0;-0;zero}" digit patterns ('0' a digit always shown, '#' one shown when it
//   counts, '.', ',', '%', quoted 'text' and \x literals, sections for positive;negative;zero);
//   "{{" and "}}" a brace.
//
// Numbers read the same on every device (a '.' decimal point and ',' separators) and round half away from zero.
// A text out of those rules, or a placeholder past the last argument, raises FormatError.
class CompositeFormat {
public:
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

    // One value with a format string, as a placeholder's part after the colon ("D3", "00.0", "").
    static std::string FormatValue(const FormatArg& value, std::string_view formatString);
};

}  // namespace Engine
