#pragma once

// What the engine knows of one C++ class that components are made of or looked up as: a small integer id, which
// per-frame callbacks the class overrides, and which classes its components can be looked up as. Lookups and the
// frame loop read these tables instead of asking the language on every call.
//
// Classes are described the first time they are asked for (ComponentClass::Of<T>(), or by the dynamic type of a
// component as it is attached); registering a component type (ComponentTypes::Add) describes it up front. These
// are facts about the program's types, so they outlive every reset. Single-threaded, like the frame loop.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

class SceneComponent;

// The per-frame callbacks a component class may override; a component is walked for one only if it does.
enum class ComponentCallback : uint8_t { PhysicsStep, FrameUpdate, LateFrameUpdate };
constexpr int ComponentCallbackCount = 3;

class ComponentClass {
public:
    ComponentClass(const ComponentClass&) = delete;
    ComponentClass& operator=(const ComponentClass&) = delete;

    // The class of T, described the first time it is asked for.
    template <class T>
    static ComponentClass& Of();
    // The class a component's dynamic type (typeid(*component)) names.
    static ComponentClass& Of(const std::type_info& type);

    // Small, dense, per process: 0, 1, 2, ... in the order classes were first described.
    int Id() const { return _id; }
    const std::type_info& Type() const { return *_type; }

    // Whether components whose most derived class is this one override the callback. A class known only from a
    // component's dynamic type (never as a template argument) is taken to override every callback.
    bool Overrides(ComponentCallback callback) const { return (_callbacks >> static_cast<int>(callback)) & 1u; }

    // `component` (whose most derived class this is) as a `T`, or null when it is not one. No dynamic_cast once
    // the pair of classes has been seen.
    template <class T>
    static T* Cast(SceneComponent* component);

    // Whether components of this (most derived) class are also `target`s; `sample` is one of them, asked once
    // per pair of classes.
    bool Is(ComponentClass& target, SceneComponent* sample) { return OffsetAs(target, sample) != NotA; }

private:
    using Probe = void* (*)(SceneComponent*);
    static constexpr std::ptrdiff_t Unknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t NotA = PTRDIFF_MIN + 1;
    static constexpr unsigned AllCallbacks = (1u << ComponentCallbackCount) - 1;

    ComponentClass(int id, const std::type_info& type) : _id(id), _type(&type) {}
    static ComponentClass& Describe(const std::type_info& type, Probe probe, unsigned callbacks);
    template <class T>
    static void* ProbeAs(SceneComponent* component);

    // Byte offset from a component of this class to its `target` part, or NotA.
    std::ptrdiff_t OffsetAs(const ComponentClass& target, SceneComponent* sample) {
        const auto id = static_cast<size_t>(target._id);
        if (id < _offsets.size() && _offsets[id] != Unknown) return _offsets[id];
        return Resolve(target, sample);
    }
    std::ptrdiff_t Resolve(const ComponentClass& target, SceneComponent* sample);

    int _id;
    const std::type_info* _type;
    Probe _probe = nullptr;  // dynamic_cast to this class; set once it was named as a template argument
    unsigned _callbacks = AllCallbacks;
    std::vector<std::ptrdiff_t> _offsets;  // by target id: Unknown, NotA or the offset
};

// The templates need the whole SceneComponent: they are defined in SceneComponent.h, which includes this file.

}  // namespace Engine
