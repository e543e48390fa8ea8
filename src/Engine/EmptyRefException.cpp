/*
 * Builds the error for a handle used while it holds nothing, turning the type's runtime name into
 * readable text and choosing the wording by whether the object was destroyed or never set.
 */
#include "Engine/EmptyRefException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

namespace {

std::string Readable(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the text with malloc, so it must be released with free. If
    // demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string Message(const std::string& typeName, bool destroyed) {
    return destroyed ? "Ref<" + typeName + "> was used after its object was destroyed"
                     : "Ref<" + typeName + "> was used while empty (it was never set)";
}

}  // namespace

EmptyRefException::EmptyRefException(const std::type_info& target, bool destroyed)
    : std::logic_error(Message(Readable(target), destroyed)), _typeName(Readable(target)), _bDestroyed(destroyed) {}

void EmptyRefException::Throw(const std::type_info& target, bool destroyed) {
    throw EmptyRefException(target, destroyed);
}

}  // namespace Engine
