#pragma once

namespace Game {

// The context type of an enter/update/exit machine that has none; nothing derives from it yet.
class Context {
public:
    virtual ~Context() = default;

protected:
    Context() = default;
};

}  // namespace Game
