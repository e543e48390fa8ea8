#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace QuillfenTeamKo7::Integration {

// One event for the mobile analytics: a name and its parameters. Values are texts, 32- or 64-bit integers,
// single- or double-precision floats, or booleans (sent as their text). Copies share one parameter map, as the
// event is handed around by the analytics code; EventQueue takes a copy of its own.
struct AnalyticsGameEvent {
    using Value = std::variant<std::string, int32_t, int64_t, float, double, bool>;
    using Params = std::vector<std::pair<std::string, Value>>;

    std::string eventName;
    std::shared_ptr<Params> eventParams;

    explicit AnalyticsGameEvent(std::string name)
        : eventName(std::move(name)), eventParams(std::make_shared<Params>()) {}
    AnalyticsGameEvent(std::string name, Params params)
        : eventName(std::move(name)), eventParams(std::make_shared<Params>(std::move(params))) {}
    // Keeps `params` itself, not a copy.
    AnalyticsGameEvent(std::string name, std::shared_ptr<Params> params)
        : eventName(std::move(name)), eventParams(std::move(params)) {}

    // "Sending event 'level_start' - EventParams (2)" and a "\nParam 'mode' (value: Level))" line per parameter.
    std::string ToLogString() const;

    // The text form of a value: integers in decimal, floats in their shortest general form with a point,
    // booleans as "True" or "False", whatever the player's language.
    static std::string TextOf(const Value& value);
};

}  // namespace QuillfenTeamKo7::Integration
