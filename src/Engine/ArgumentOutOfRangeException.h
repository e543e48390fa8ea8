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
    // Also tells the value that was refused.
    ArgumentOutOfRangeException(const std::string& paramName, const std::string& actualValue)
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                            "')\nActual value was " + actualValue + "."),
          _paramName(paramName),
          _actualValue(actualValue) {}

    const std::string& ParamName() const { return _paramName; }
    const std::string& ActualValue() const { return _actualValue; }

private:
    std::string _paramName;
    std::string _actualValue;
};

}  // namespace Engine
