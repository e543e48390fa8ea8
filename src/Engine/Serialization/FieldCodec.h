#pragma once

#include "Engine/Serialization/FieldPath.h"
#include "Engine/Serialization/RecordFormatError.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Records keep their fields in declaration order when written.
using Json = nlohmann::ordered_json;

namespace FieldCodecDetail {

struct ProbeVisitor {
    template <class F>
    void operator()(std::string_view name, F& field);
};

// "a string", "an object", ... for error messages.
std::string DescribeJsonType(const Json& value);
[[noreturn]] void ThrowWrongType(const Json& found, const FieldPath& at, std::string_view expected);
[[noreturn]] void ThrowProblem(const FieldPath& at, std::string problem);

// The double whose shortest text is the float's shortest text, so 0.1f is written "0.1" and reads back as 0.1f.
double WidenFloat(float value);

}  // namespace FieldCodecDetail

// A record lists its saved fields once, in the order they are written:
//     template <class V> void VisitFields(V& v) { v("Level", Level); v("NoAds", NoAds); }
// The same list reads and writes; private fields may be listed too.
template <class T>
concept FieldRecord = requires(T& record, FieldCodecDetail::ProbeVisitor& visitor) {
    record.VisitFields(visitor);
};

// How one kind of field value goes to and from JSON. Specialise it for a value type of your own:
//     static void Write(Json& out, const T& value, const FieldPath& at);
//     static void Read(const Json& in, T& value, const FieldPath& at);  // in is never null
// A null in the text reads like a missing key: the field keeps the value it has.
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Write(Json& out, const bool& value, const FieldPath&) { out = value; }
    static void Read(const Json& in, bool& value, const FieldPath& at) {
        if (!in.is_boolean()) FieldCodecDetail::ThrowWrongType(in, at, "true or false");
        value = in.get<bool>();
    }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct FieldCodec<T> {
    static void Write(Json& out, const T& value, const FieldPath&) { out = value; }
    static void Read(const Json& in, T& value, const FieldPath& at) {
        if (!in.is_number_integer()) FieldCodecDetail::ThrowWrongType(in, at, "an integer");
        bool fits;
        if (in.is_number_unsigned()) {
            fits = std::in_range<T>(in.get<std::uint64_t>());
        } else {
            fits = std::in_range<T>(in.get<std::int64_t>());
        }
        if (!fits) {
            FieldCodecDetail::ThrowProblem(at, "the value " + in.dump() + " is out of range of a " +
                                                   std::to_string(sizeof(T) * 8) + "-bit integer");
        }
        value =
            in.is_number_unsigned() ? static_cast<T>(in.get<std::uint64_t>()) : static_cast<T>(in.get<std::int64_t>());
    }
};

template <class T>
requires std::floating_point<T>
struct FieldCodec<T> {
    static void Write(Json& out, const T& value, const FieldPath& at) {
        if (!std::isfinite(value)) FieldCodecDetail::ThrowProblem(at, "a number that is not finite cannot be written");
        if constexpr (std::same_as<T, float>) {
            out = FieldCodecDetail::WidenFloat(value);
        } else {
            out = static_cast<double>(value);
        }
    }
    static void Read(const Json& in, T& value, const FieldPath& at) {
        if (!in.is_number()) FieldCodecDetail::ThrowWrongType(in, at, "a number");
        const double wide = in.get<double>();
        if constexpr (std::same_as<T, float>) {
            // Anything below the largest float plus half a step still rounds to a finite float.
            constexpr double limit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
            if (!(std::abs(wide) < limit)) {
                FieldCodecDetail::ThrowProblem(at, "the value " + in.dump() + " is out of range");
            }
        }
        value = static_cast<T>(wide);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Write(Json& out, const std::string& value, const FieldPath&) { out = value; }
    static void Read(const Json& in, std::string& value, const FieldPath& at) {
        if (!in.is_string()) FieldCodecDetail::ThrowWrongType(in, at, "a string");
        value = in.get<std::string>();
    }
};

// Enumerations are written as their numbers.
template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    using Number = std::underlying_type_t<T>;
    static void Write(Json& out, const T& value, const FieldPath& at) {
        FieldCodec<Number>::Write(out, static_cast<Number>(value), at);
    }
    static void Read(const Json& in, T& value, const FieldPath& at) {
        Number number{};
        FieldCodec<Number>::Read(in, number, at);
        value = static_cast<T>(number);
    }
};

// Reads one value unless the text holds null there.
template <class T>
void ReadField(const Json& in, T& value, const FieldPath& at) {
    if (!in.is_null()) FieldCodec<T>::Read(in, value, at);
}

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Write(Json& out, const std::vector<T>& value, const FieldPath& at) {
        out = Json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            Json item;
            FieldCodec<T>::Write(item, value[i], at.Index(i));
            out.push_back(std::move(item));
        }
    }
    static void Read(const Json& in, std::vector<T>& value, const FieldPath& at) {
        if (!in.is_array()) FieldCodecDetail::ThrowWrongType(in, at, "an array");
        std::vector<T> items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            T item{};
            ReadField(in[i], item, at.Index(i));
            items.push_back(std::move(item));
        }
        value = std::move(items);
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Write(Json& out, const std::map<std::string, T>& value, const FieldPath& at) {
        out = Json::object();
        for (const auto& [key, item] : value) FieldCodec<T>::Write(out[key], item, at.Key(key));
    }
    static void Read(const Json& in, std::map<std::string, T>& value, const FieldPath& at) {
        if (!in.is_object()) FieldCodecDetail::ThrowWrongType(in, at, "an object");
        std::map<std::string, T> items;
        for (const auto& [key, item] : in.items()) ReadField(item, items[key], at.Key(key));
        value = std::move(items);
    }
};

template <FieldRecord T>
struct FieldCodec<T> {
    struct Writer {
        Json& Out;
        const FieldPath& At;
        template <class F>
        void operator()(std::string_view name, const F& field) {
            FieldCodec<F>::Write(Out[std::string(name)], field, At.Field(name));
        }
    };
    struct Reader {
        const Json& In;
        const FieldPath& At;
        template <class F>
        void operator()(std::string_view name, F& field) {
            const auto found = In.find(std::string(name));
            if (found != In.end()) ReadField(*found, field, At.Field(name));
        }
    };

    static void Write(Json& out, const T& value, const FieldPath& at) {
        out = Json::object();
        Writer writer{out, at};
        // The field list is one member for reading and writing; writing only reads the fields.
        const_cast<T&>(value).VisitFields(writer);
    }
    static void Read(const Json& in, T& value, const FieldPath& at) {
        if (!in.is_object()) FieldCodecDetail::ThrowWrongType(in, at, "an object");
        Reader reader{in, at};
        value.VisitFields(reader);
    }
};

}  // namespace Engine
