#include "Engine/Serialization/RecordJson.h"

namespace Engine {

Json RecordJson::Parse(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw RecordFormatError(std::string(source), {},
                                "not readable as JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    }
}

std::string RecordJson::Dump(const Json& json) {
    try {
        return json.dump();
    } catch (const Json::type_error& e) {
        throw RecordFormatError({}, {}, std::string("cannot be written as JSON: ") + e.what());
    }
}

}  // namespace Engine
