#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace Game {

// The kind of an item ("Cola", "Ketchup", ...), keyed by its name: the key of every per-kind table of the game
// (models, thumbnails, goals). Two kinds are the same when their names match exactly, letter case included.
class InventoryType {
public:
    // An empty name: a kind not set yet (an item before its set-up).
    InventoryType() = default;
    explicit InventoryType(std::string name) : _name(std::move(name)) {}

    static const InventoryType& None();  // the kind named "None"

    const std::string& Name() const { return _name; }
    // The bare name, so that a kind prints as its name in messages and asset keys.
    const std::string& ToString() const { return _name; }
    InventoryType Copy() const { return InventoryType(_name); }
    std::size_t Hash() const;

    bool operator==(const InventoryType& other) const { return _name == other._name; }

private:
    std::string _name;
};

inline std::ostream& operator<<(std::ostream& out, const InventoryType& type) { return out << type.Name(); }

}  // namespace Game

template <>
struct std::hash<Game::InventoryType> {
    std::size_t operator()(const Game::InventoryType& type) const noexcept { return type.Hash(); }
};

template <>
struct fmt::formatter<Game::InventoryType> : fmt::formatter<std::string_view> {
    template <class FormatContext>
    auto format(const Game::InventoryType& type, FormatContext& ctx) const {
        return fmt::formatter<std::string_view>::format(type.Name(), ctx);
    }
};
