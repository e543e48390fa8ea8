#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/SceneComponent.h"

namespace Engine {

// The numbers an animation clip can drive, by component type name and property name: the object's own pose
// ("localPosition.x", "localEulerAngles.z", "localScale.y") and active flag ("active") under the empty type name,
// any component's "enabled" flag, and what components declare, such as a canvas group's "alpha" or an image's
// "color.a". Game components add their own float fields:
//
//     AnimatedProperty::Register<UI_EndCard>("QuillfenTeamKo7.UI_EndCard", "BlurScale",
//         [](UI_EndCard& c) { return c.BlurScale; }, [](UI_EndCard& c, float v) { c.BlurScale = v; });
//
// Flags are driven as numbers: above 0.5 is on. They are not blended; they switch.
class AnimatedProperty {
public:
    struct Binding {
        // The component on an object the property lives on, or null for the object's own properties.
        std::function<SceneComponent*(SceneObject&)> Find;
        std::function<float(SceneObject&, SceneComponent*)> Get;
        std::function<void(SceneObject&, SceneComponent*, float)> Set;
        bool bDiscrete = false;
        // One axis of the object's local rotation in degrees: setting it rebuilds the whole rotation from the
        // three angles, so what it depends on is the rotation itself (a resting animator compares that).
        bool bRotationAxis = false;
    };

    template <class T>
    static void Register(std::string typeName, std::string property, std::function<float(T&)> get,
                         std::function<void(T&, float)> set, bool discrete = false) {
        Binding b;
        b.Find = [](SceneObject& o) -> SceneComponent* { return o.GetComponent<T>().Get(); };
        b.Get = [get](SceneObject&, SceneComponent* c) { return get(*static_cast<T*>(c)); };
        b.Set = [set](SceneObject&, SceneComponent* c, float v) { set(*static_cast<T*>(c), v); };
        b.bDiscrete = discrete;
        Add(std::move(typeName), std::move(property), std::move(b));
    }
    static void Add(std::string typeName, std::string property, Binding binding);

    // The binding of a property, or null. "enabled" exists for every type name that has any binding.
    static const Binding* Find(std::string_view typeName, std::string_view property);
};

}  // namespace Engine
