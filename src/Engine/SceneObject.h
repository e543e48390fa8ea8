#pragma once

// A scene object: name, layer, active flag, transform (hierarchy and pose) and its components.
// Objects are owned by their parent or, at the root, by their scene; code keeps Ref<SceneObject> handles.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/ComponentClass.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Engine {

class SceneComponent;
class Scene;

class SceneObject {
public:
    // Creates an object under `parent`, or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, SceneObject* parent = nullptr);
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent) {
        return Create(std::move(name), parent.Get());
    }
    // A root outside every scene, owned by the caller: prefab templates live in such trees. Objects created under
    // it belong to the tree too; their components get no callbacks, are not found by scene-wide searches, and
    // their handles read empty once the caller frees the tree.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    bool IsDetached() const { return _detached; }

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- identity ---
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    Scene* OwnerScene() const;
    const std::shared_ptr<Lifetime>& LifetimeHandle() const { return _life; }
    Ref<SceneObject> Self() { return Ref<SceneObject>(this); }

    // --- activity ---
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- lifetime ---
    // Destroyed at the end of the frame: until then it and its handles stay usable.
    void Destroy();
    // Destroyed now (tools and teardown only).
    void DestroyImmediate();
    bool IsDestroyRequested() const { return _destroyRequested; }
    bool IsDestroyed() const { return !_life->Alive; }
    // Cancelled when this object is destroyed.
    CancellationToken DestroyToken() const { return _destroySource.Token(); }

    // --- hierarchy ---
    // Hierarchy lookups hand out handles: empty when there is nothing there (no parent, no child of that name).
    Ref<SceneObject> Parent() const { return Ref<SceneObject>(_parent); }
    // Re-parents; with keepWorldPose the world position, rotation and (approximately) scale stay.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    void SetParent(const Ref<SceneObject>& parent, bool keepWorldPose = true) {
        SetParent(parent.Get(), keepWorldPose);
    }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Throws std::out_of_range for an index outside 0..ChildCount()-1.
    Ref<SceneObject> Child(int index) const { return Ref<SceneObject>(_children.at(index).get()); }
    // Direct child by name, or a path "a/b/c" of names.
    Ref<SceneObject> Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
    Ref<SceneObject> Root();
    // Goes up by one whenever an object is given another parent: caches of what lies above an object (the screen
    // layout's links) compare against it.
    static uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    // Changes whenever this object's subtree changes shape: a child added, removed, moved away or reordered, or a
    // component added, on this object or any below it. Lists kept of what a subtree holds compare against it.
    uint64_t SubtreeStamp() const { return _subtreeStamp; }

    // --- pose (local) ---
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { SetPose(_localPosition, p); }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) { SetPose(_localRotation, glm::normalize(q)); }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { SetPose(_localScale, s); }

    // --- pose (world) ---
    // Kept until this object's or an ancestor's local pose or parent changes, then worked out again on the next ask.
    Vector3 Position() const { return World().Position; }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const { return World().Rotation; }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 LossyScale() const;
    Matrix4 LocalToWorld() const { return World().LocalToWorld; }
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;
    void LookAt(Vector3 worldTarget, Vector3 worldUp = {0, 1, 0});

    // --- components ---
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), ComponentClass::Of<T>());
        return Ref<T>(raw);
    }
    Ref<SceneComponent> AddComponentInstance(std::unique_ptr<SceneComponent> component);
    // Lookups by type find components of T and of every class derived from it (or holding it as a side
    // interface), in the order they were added; see ComponentClass for how that is decided without a cast.
    // The first component of type T on this object.
    template <class T>
    Ref<T> GetComponent() const {
        return FirstOn<T>(*this);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        AllOn<T>(*this, out);
        return out;
    }
    // This object first, then its children depth-first; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        Walk(includeInactive, [&](const SceneObject& o) { return !(found = FirstOn<T>(o)).RawUnchecked(); });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        Walk(includeInactive, [&](const SceneObject& o) {
            AllOn<T>(o, out);
            return true;
        });
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (!includeInactive && !o->_activeInHierarchy) continue;
            if (Ref<T> t = FirstOn<T>(*o); t.RawUnchecked()) return t;
        }
        return {};
    }
    const std::vector<std::unique_ptr<SceneComponent>>& Components() const { return _components; }

    // Depth-first walk: visitor returns false to stop. Inactive subtrees only when includeInactive.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visitor) const;

    // Runs OnCreated of components added while creation was held back (scene and prefab building).
    static void BeginBuild();
    static void EndBuild();

private:
    friend class Scene;
    friend class SceneManager;
    friend class FrameLoop;
    friend class SceneComponent;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<SceneComponent> component, ComponentClass& cls);
    // The handles share the component's lifetime, so a side interface (not a component itself) has one too.
    template <class T>
    static Ref<T> FirstOn(const SceneObject& o);
    template <class T>
    static void AllOn(const SceneObject& o, std::vector<Ref<T>>& out);
    // VisitHierarchy without the std::function, for the lookups.
    template <class Visitor>
    bool Walk(bool includeInactive, Visitor&& visitor) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visitor(*this)) return false;
        for (auto& c : _children)
            if (!c->Walk(includeInactive, visitor)) return false;
        return true;
    }
    void UpdateActiveInHierarchy(bool parentActive);
    // Gives this object and every one above it a new subtree stamp.
    void StampSubtreeChange();
    void NotifyActivation();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<SceneObject> child);
    bool VisitImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visitor) const;
    // Ends this subtree's life: callbacks, handles empty, tokens cancelled. Memory freed by the caller.
    void Teardown();

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _detached = false;  // in a tree outside every scene (see CreateDetached)
    std::shared_ptr<Lifetime> _life;
    CancellationSource _destroySource;

    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<SceneComponent>> _components;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};

    // The world pose, composed from the parent's exactly as a walk up the parents would (same order, same floats).
    // Invariant: an object is only fresh while its parent is, so a stale object's whole subtree is stale and
    // marking can stop at the first object already stale.
    struct WorldPose {
        Matrix4 LocalToWorld{1.0f};
        Matrix4 WorldToLocal{1.0f};
        Quaternion Rotation{1, 0, 0, 0};
        Vector3 Position{0, 0, 0};
    };
    const WorldPose& World() const {
        if (_bWorldStale) RefreshWorld();
        return _world;
    }
    void RefreshWorld() const;
    void MarkWorldStale();
    // Writes one part of the local pose; the same bits again (a layout placing a canvas where it stands) keep
    // the world poses below.
    template <class T>
    void SetPose(T& part, const T& value) {
        if (std::memcmp(&part, &value, sizeof(T)) == 0) return;
        part = value;
        MarkWorldStale();
    }
    mutable WorldPose _world;
    mutable bool _bWorldStale = true;
    mutable bool _bInverseStale = true;  // WorldToLocal, inverted only when asked

    static inline uint64_t s_hierarchyVersion = 0;
    uint64_t _subtreeStamp = 0;
    static inline uint64_t s_subtreeStamps = 0;
};

}  // namespace Engine

#include "Engine/SceneComponent.h"
