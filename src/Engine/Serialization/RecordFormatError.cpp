/*
 * Composes the message once, at construction, and keeps its parts so that WithSource can build it
 * again.
 */
#include "Engine/Serialization/RecordFormatError.h"

namespace Engine {

// The base class is initialised before the members, so Compose reads the arguments before they are
// moved.
RecordFormatError::RecordFormatError(std::string source, std::string field, std::string problem)
    : std::runtime_error(Compose(source, field, problem)),
      _source(std::move(source)),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

std::string RecordFormatError::Compose(const std::string& source, const std::string& field,
                                       const std::string& problem) {
    std::string out;
    if (!source.empty()) out += source + ": ";
    if (!field.empty()) out += "field " + field + ": ";
    return out + problem;
}

}  // namespace Engine
