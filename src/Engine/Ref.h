#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "Engine/EmptyRefException.h"

namespace Engine {

// Shared flag that tells whether a scene object or component still exists.
struct Lifetime {
    bool Alive = true;
};

// A handle to a scene object or component that reads empty once its target is destroyed.
// Keep these, never raw pointers, across frames. Test it (if (ref), IsAlive, Get) where it may be empty: reaching
// through an empty or dead handle (->, *) throws an EmptyRefException naming its type instead of crashing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object (anything with LifetimeHandle()).
    Ref(T* target) : _target(target) {
        if (target) _life = target->LifetimeHandle();
    }
    // A part of a live object that has no lifetime handle of its own (a side interface of a component), which
    // lives and dies with `life`.
    Ref(T* target, std::shared_ptr<Lifetime> life) : _target(target), _life(target ? std::move(life) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.RawUnchecked()), _life(other.LifeUnchecked()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return (_life && _life->Alive) ? _target : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    Ref<U> As() const {
        if (auto* p = dynamic_cast<U*>(Get())) return Ref<U>(p);
        return {};
    }

    void Reset() {
        _target = nullptr;
        _life.reset();
    }

    // Destroyed targets compare equal to empty handles, as a destroyed object reads as none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    T* RawUnchecked() const { return _target; }
    const std::shared_ptr<Lifetime>& LifeUnchecked() const { return _life; }

private:
    T& Checked() const {
        if (T* target = Get()) return *target;
        EmptyRefException::Throw(typeid(T), _life != nullptr);
    }

    T* _target = nullptr;
    std::shared_ptr<Lifetime> _life;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.RawUnchecked()); }
};
