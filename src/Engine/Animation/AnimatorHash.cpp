/*
 * Hashes names to ids and keeps each hashed name in one process-wide table behind a mutex, so
 * NameOf can answer only for names that went through Of earlier in the same run.
 */
#include "Engine/Animation/AnimatorHash.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

struct Names {
    std::mutex Lock;
    std::unordered_map<int, std::string> ById;
};

Names& Table() {
    static Names names;
    return names;
}

}  // namespace

int AnimatorHash::Of(std::string_view name) {
    // 32-bit FNV-1a over the UTF-8 bytes, wrapping in unsigned arithmetic.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    int id = static_cast<int>(h);
    auto& t = Table();
    std::lock_guard lock(t.Lock);
    // The first name keeps the id, so a later name with the same hash reads back as the earlier
    // one.
    t.ById.try_emplace(id, name);
    return id;
}

std::string AnimatorHash::NameOf(int id) {
    auto& t = Table();
    std::lock_guard lock(t.Lock);
    if (auto it = t.ById.find(id); it != t.ById.end()) return it->second;
    std::string unknown = "#";
    unknown += std::to_string(id);
    return unknown;
}

}  // namespace Engine
