/*
 * Turns events into text: ToLogString lists the parameters for the log, passing each value through
 * TextOf, which AdjustSDKProvider also uses for its callback parameters.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AnalyticsGameEvent.h"

#include <fmt/format.h>

namespace QuillfenTeamKo7::Integration {

std::string AnalyticsGameEvent::TextOf(const Value& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        // Formatted as float, 0.1f gives "0.1"; widened to double first it would give
        // "0.10000000149011612".
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        // Without this overload a bool would promote to int32_t and read "1" or "0".
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

std::string AnalyticsGameEvent::ToLogString() const {
    const size_t count = eventParams ? eventParams->size() : 0;
    std::string text = fmt::format("Sending event '{}' - EventParams ({})", eventName, count);
    if (eventParams)
        for (const auto& [name, value] : *eventParams)
            text += fmt::format("\nParam '{}' (value: {}))", name, TextOf(value));
    return text;
}

}  // namespace QuillfenTeamKo7::Integration
