#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A record's text could not be read (or a record could not be written): says which file, which field and what was
// wrong, e.g. "Assets/_Game/Levels/Data/7.txt: field Goals[1].Ids[0]: expected an integer, found a string".
class RecordFormatError : public std::runtime_error {
public:
    RecordFormatError(std::string source, std::string field, std::string problem);

    const std::string& Source() const { return _source; }  // file or asset name; empty when not known
    const std::string& Field() const { return _field; }    // path of the field; empty for the record itself
    const std::string& Problem() const { return _problem; }

    // The same error, told where the text came from.
    RecordFormatError WithSource(std::string source) const { return {std::move(source), _field, _problem}; }

private:
    static std::string Compose(const std::string& source, const std::string& field, const std::string& problem);

    std::string _source;
    std::string _field;
    std::string _problem;
};

}  // namespace Engine
