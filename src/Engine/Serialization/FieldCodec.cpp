/*
 * Words the errors that the field codecs raise and prepares floats for writing. Both throwing
 * helpers leave the error's source empty, because only the field path is known here; WithSource
 * can add it later.
 */
#include "Engine/Serialization/FieldCodec.h"

namespace Engine::FieldCodecDetail {

std::string DescribeJsonType(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        // Binary values land here; JSON text cannot produce them.
        default:
            return "a value of another kind";
    }
}

void ThrowWrongType(const Json& found, const FieldPath& at, std::string_view expected) {
    throw RecordFormatError({}, at.ToString(),
                            "expected " + std::string(expected) + ", found " + DescribeJsonType(found));
}

void ThrowProblem(const FieldPath& at, std::string problem) {
    throw RecordFormatError({}, at.ToString(), std::move(problem));
}

// A plain cast turns 0.1f into 0.10000000149011612. Printing the shortest text that identifies the
// float, "0.1", and parsing it as a double gives 0.1 instead.
double WidenFloat(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

}  // namespace Engine::FieldCodecDetail
