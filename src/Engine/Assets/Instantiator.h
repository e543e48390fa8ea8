#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"

namespace Engine {

// Makes copies of objects: of a prefab's template or of a live object. A copy is a new hierarchy with the
// original's names, layers, active flags, local poses and components (of registered types, fields copied through
// their field lists). References between objects of the copied subtree point into the copy; references to
// objects outside it, and shared assets, stay what they were (assets become references that keep them alive).
// The components of the copy get their created and enabled callbacks once the whole copy exists.
class Instantiator {
public:
    // A copy of `original` and its subtree under `parent`, or at the root of the active scene. Throws
    // std::invalid_argument, building nothing, when a component of the subtree has no registered type.
    static Ref<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    static Ref<SceneObject> Instantiate(const SceneObject& original, const Ref<SceneObject>& parent) {
        return Instantiate(original, parent.Get());
    }

    // Copies of several objects made as one: references between them point into the copies (a scene file's
    // top objects).
    static std::vector<Ref<SceneObject>> InstantiateAll(const std::vector<SceneObject*>& originals,
                                                        SceneObject* parent = nullptr);

    // A copy of the component's object; gives the copy's component that stands where `original` stood.
    template <class T>
    requires std::derived_from<T, SceneComponent>
    static Ref<T> Instantiate(const T& original, SceneObject* parent = nullptr) {
        return Ref<T>(static_cast<T*>(CopyComponentObject(original, parent)));
    }
    template <class T>
    requires std::derived_from<T, SceneComponent>
    static Ref<T> Instantiate(const T& original, const Ref<SceneObject>& parent) {
        return Instantiate(original, parent.Get());
    }

    // Copies for the prefab reader, which settles asset references itself: they are kept exactly as they are.
    // Under a template parent the copy is a template too; CopyAsTemplate makes a template root.
    static SceneObject* CopyIntoTemplate(const SceneObject& original, SceneObject& templateParent);
    static std::unique_ptr<SceneObject> CopyAsTemplate(const SceneObject& original);

private:
    static SceneComponent* CopyComponentObject(const SceneComponent& original, SceneObject* parent);
};

}  // namespace Engine
