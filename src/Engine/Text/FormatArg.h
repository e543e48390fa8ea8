#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace Engine {

// One argument of a composite format: a whole number (with its width, for hexadecimal), a floating-point number
// (single or double precision, for the shortest text that reads back the same) or a text. Anything else that
// fmt can print becomes the text it prints; bools read "True" and "False".
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, Single, Text };

    template <class T>
    FormatArg(const T& value) {  // NOLINT: arguments convert implicitly, as they would in a call
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            _kind = Kind::Text;
            _text = value ? "True" : "False";
        } else if constexpr (std::is_same_v<V, char>) {
            _kind = Kind::Text;
            _text = std::string(1, value);
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            _kind = Kind::Signed;
            _signed = static_cast<int64_t>(value);
            _bits = static_cast<int>(sizeof(V) * 8);
        } else if constexpr (std::is_integral_v<V>) {
            _kind = Kind::Unsigned;
            _unsigned = static_cast<uint64_t>(value);
            _bits = static_cast<int>(sizeof(V) * 8);
        } else if constexpr (std::is_enum_v<V>) {
            _kind = Kind::Signed;
            _signed = static_cast<int64_t>(value);
            _bits = static_cast<int>(sizeof(V) * 8);
        } else if constexpr (std::is_same_v<V, float>) {
            _kind = Kind::Single;
            _double = value;
        } else if constexpr (std::is_floating_point_v<V>) {
            _kind = Kind::Double;
            _double = static_cast<double>(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            _kind = Kind::Text;
            _text = std::string(std::string_view(value));
        } else {
            _kind = Kind::Text;
            _text = fmt::format("{}", value);
        }
    }

    Kind GetKind() const { return _kind; }
    int64_t Signed() const { return _signed; }
    uint64_t Unsigned() const { return _unsigned; }
    double Floating() const { return _double; }
    const std::string& Text() const { return _text; }
    int Bits() const { return _bits; }

private:
    Kind _kind = Kind::Text;
    int64_t _signed = 0;
    uint64_t _unsigned = 0;
    double _double = 0;
    int _bits = 64;
    std::string _text;
};

}  // namespace Engine
