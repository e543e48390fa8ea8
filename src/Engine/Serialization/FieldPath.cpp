/*
 * Turns a chain of path steps, each pointing to its parent, into text for error messages.
 */
#include "Engine/Serialization/FieldPath.h"

namespace Engine {

std::string FieldPath::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

void FieldPath::AppendTo(std::string& out) const {
    // Parents append first, so Field Goals, Index 1, Field Ids becomes "Goals[1].Ids"; the empty
    // check below spares the first name a leading dot.
    if (_parent) _parent->AppendTo(out);
    switch (_kind) {
        case Kind::Root:
            break;
        case Kind::Field:
            if (!out.empty()) out += '.';
            out += _name;
            break;
        case Kind::Index:
            out += '[';
            out += std::to_string(_index);
            out += ']';
            break;
        case Kind::Key:
            out += "[\"";
            out += _name;
            out += "\"]";
            break;
    }
}

}  // namespace Engine
