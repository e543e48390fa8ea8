#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A call got an argument outside the values it accepts; names the parameter.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName)
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName + "')"),
          _paramName(paramName) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace Engine
