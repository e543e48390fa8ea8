#pragma once

#include "Engine/Serialization/FieldCodec.h"
#include "Engine/Serialization/FieldPath.h"
#include "Engine/Serialization/RecordFormatError.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Turns records (see FieldRecord) and plain values into compact JSON and back. Writing gives one key per field in
// declaration order with no white space; reading takes keys in any order, leaves fields without a key (or with
// null) as they are and ignores keys the record does not know. A value of the wrong kind, or text that is not JSON,
// raises a RecordFormatError that names the field and, when given, the source (file or asset name).
class RecordJson {
public:
    template <class T>
    static Json ToJson(const T& value) {
        Json out;
        FieldCodec<T>::Write(out, value, FieldPath());
        return out;
    }

    template <class T>
    static std::string ToText(const T& value) {
        return Dump(ToJson(value));
    }

    // Reads into an existing value: fields the JSON does not hold keep what they have. The text as a whole must
    // be of the value's kind (an object for a record): a null there is an error, not an empty record.
    template <class T>
    static void ReadInto(const Json& json, T& value, std::string_view source = {}) {
        try {
            FieldCodec<T>::Read(json, value, FieldPath());
        } catch (const RecordFormatError& e) {
            if (source.empty()) throw;
            throw e.WithSource(std::string(source));
        }
    }

    template <class T>
    static T FromJson(const Json& json, std::string_view source = {}) {
        T value{};
        ReadInto(json, value, source);
        return value;
    }

    template <class T>
    static T FromText(std::string_view text, std::string_view source = {}) {
        return FromJson<T>(Parse(text, source), source);
    }

    // Arrays and objects inside each other deeper than this are refused: no file of the game comes near it, and
    // nothing that walks a value later has to fear a text made to exhaust the stack.
    static constexpr std::size_t MaxDepth = 256;

    // Parses JSON text; a syntax error becomes a RecordFormatError with the source and the byte where it was found,
    // a number beyond the range of a double or nesting beyond MaxDepth one that names the field where it sits.
    static Json Parse(std::string_view text, std::string_view source = {});
    // Compact text (UTF-8, no white space); a text field that is not valid UTF-8 raises a RecordFormatError.
    static std::string Dump(const Json& json);
};

}  // namespace Engine
