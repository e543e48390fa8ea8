#pragma once

#include <string>
#include <type_traits>

#include <fmt/format.h>

namespace Game::StateMachine {

// The text of a state in the machines' messages. An enumeration names its members through a `ToString(value)`
// found next to it (a free or friend function); otherwise enumerations show their number and other types
// their fmt text.
template <class TState>
std::string StateName(const TState& state) {
    if constexpr (requires { ToString(state); }) {
        return std::string(ToString(state));
    } else if constexpr (std::is_enum_v<TState>) {
        return std::to_string(static_cast<std::underlying_type_t<TState>>(state));
    } else {
        return fmt::format("{}", state);
    }
}

}  // namespace Game::StateMachine
