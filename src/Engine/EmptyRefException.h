#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

// Code reached through a handle (Ref<T>) that holds nothing: one that was never set, or whose scene object or
// component has been destroyed. Names the handle's type and which of the two it was.
class EmptyRefException : public std::logic_error {
public:
    EmptyRefException(const std::type_info& target, bool destroyed);

    const std::string& TypeName() const { return _typeName; }
    bool WasDestroyed() const { return _bDestroyed; }

    // Throws for a Ref<target> (out of line, so each use of a handle stays small).
    [[noreturn]] static void Throw(const std::type_info& target, bool destroyed);

private:
    std::string _typeName;
    bool _bDestroyed;
};

}  // namespace Engine
