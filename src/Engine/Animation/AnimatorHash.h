#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Turns animator parameter and state names into the ints that code keeps (computed once, compared fast), and
// back into names for the call log and messages. The same name gives the same id on every run.
class AnimatorHash {
public:
    static int Of(std::string_view name);
    // The name an id was made from, or "#<id>" for one never made here.
    static std::string NameOf(int id);
};

}  // namespace Engine
