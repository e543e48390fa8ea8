#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Where a value sits inside a record ("Goals[1].Ids[0]"), so that a bad value in a file can be pointed at.
// A path refers to its parent: build children on the stack while walking down, never keep one longer.
class FieldPath {
public:
    FieldPath() = default;  // the record itself

    FieldPath Field(std::string_view name) const { return FieldPath(this, Kind::Field, name, 0); }
    FieldPath Index(std::size_t index) const { return FieldPath(this, Kind::Index, {}, index); }
    FieldPath Key(std::string_view key) const { return FieldPath(this, Kind::Key, key, 0); }

    bool IsRoot() const { return _kind == Kind::Root; }
    std::string ToString() const;

private:
    enum class Kind { Root, Field, Index, Key };

    FieldPath(const FieldPath* parent, Kind kind, std::string_view name, std::size_t index)
        : _parent(parent), _kind(kind), _name(name), _index(index) {}
    void AppendTo(std::string& out) const;

    const FieldPath* _parent = nullptr;
    Kind _kind = Kind::Root;
    std::string_view _name;
    std::size_t _index = 0;
};

}  // namespace Engine
