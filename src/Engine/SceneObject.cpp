/*
 * Implements the object tree: ownership, activation callbacks, teardown, and local and world pose.
 * An object in a scene is held either by its parent's child list or by the scene's root list, and
 * a move carries its unique_ptr from one to the other. Attaching a component, activating an object
 * and ending a build follow the same order: OnCreated, OnEnabled, then a queued start, with flags
 * on the component preventing repeats. World poses are cached and marked stale down the tree when
 * a parent changes. Template trees, marked _detached, get no registration and no activation
 * callbacks.
 */
#include "Engine/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/ComponentRegistry.h"
#include "Engine/FrameLoop.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

namespace Engine {
namespace {

// A count, not a flag, so builds can nest and only the end of the outermost one releases the
// held-back components.
int s_buildDepth = 0;
std::vector<Ref<SceneComponent>> s_heldBack;  // components attached while building

}  // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _life(std::make_shared<Lifetime>()) {}

SceneObject::~SceneObject() {
    // A template tree is freed by its owner, never torn down: its handles must still read empty afterwards.
    if (!_detached) return;
    _life->Alive = false;
    // Components have a Lifetime of their own, so handles to them would not empty with the
    // object's.
    for (auto& c : _components) c->_life->Alive = false;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    obj->_detached = true;
    return obj;
}

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->_layer = parent->_layer;
        // Children made under a template become part of it and stay dormant too.
        raw->_detached = parent->_detached;
        parent->AdoptChild(std::move(obj));
        // Copied directly, without notifying: the new object has no components to tell yet.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
    } else {
        SceneManager::ActiveScene().AdoptRoot(std::move(obj));
    }
    return Ref<SceneObject>(raw);
}

// Only a root stores its scene, so the search climbs first. The result is null for a tree in no
// scene, such as a template.
Scene* SceneObject::OwnerScene() const {
    const SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return o->_scene;
}

// ---------------------------------------------------------------- activity

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root counts as having an active parent, so its own flag alone decides.
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    UpdateActiveInHierarchy(parentActive);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    bool changed = now != _activeInHierarchy;
    _activeInHierarchy = now;
    // The flag is already updated here, so callbacks read the new state, and an object's
    // components are told before its children's. An object whose own flag is off under a parent
    // being activated stays inactive and gets no call.
    if (changed) NotifyActivation();
    // Walked by index because the callbacks may add children and reallocate the list.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy(now);
}

void SceneObject::NotifyActivation() {
    // During a build only the flag changes; EndBuild reads it when it tells the components
    // attached in that build.
    if (s_buildDepth > 0 || _detached) return;
    // Components may add or remove others while being told: walk by index over handles.
    std::vector<Ref<SceneComponent>> comps;
    for (auto& c : _components) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        SceneComponent* c = ref.Get();
        if (!c || _destroyRequested) continue;
        if (_activeInHierarchy) {
            if (!c->_created) {
                // OnCreated waits for the first activation. The flag is set before the call so
                // that a nested activation from inside the callback cannot run it twice.
                c->_created = true;
                c->OnCreated();
                // The callback may have destroyed the component; then the handle reads empty and
                // `c` must not be touched.
                if (!ref) continue;
            }
            // Everything is read again because OnCreated may have disabled the component,
            // deactivated the object or already caused OnEnabled through a nested activation.
            if (c->_enabled && !c->_enabledNotified && _activeInHierarchy) {
                c->_enabledNotified = true;
                c->OnEnabled();
                if (ref && !c->_started) FrameLoop::QueueStart(c);
            }
        } else if (c->_enabledNotified) {
            // Only a component that was told OnEnabled is told OnDisabled, so one disabled
            // beforehand hears nothing.
            c->_enabledNotified = false;
            c->OnDisabled();
        }
    }
}

void SceneObject::Attach(std::unique_ptr<SceneComponent> component, ComponentClass& cls) {
    SceneComponent* c = component.get();
    // Must be set before any lookup reaches the component, since ComponentClass::Cast reads it
    // without a null check.
    c->_class = &cls;
    c->_object = this;
    _components.push_back(std::move(component));
    StampSubtreeChange();
    if (_detached) return;  // templates stay dormant
    // Comes before the build check, so a held-back component is in the registry although none of
    // its callbacks has run.
    ComponentRegistry::Add(c);
    if (s_buildDepth > 0) {
        s_heldBack.emplace_back(c);
        return;
    }
    if (_activeInHierarchy) {
        // Tells after each callback whether the component still exists, as in NotifyActivation.
        Ref<SceneComponent> ref(c);
        c->_created = true;
        c->OnCreated();
        if (ref && c->_enabled && _activeInHierarchy && !c->_enabledNotified) {
            c->_enabledNotified = true;
            c->OnEnabled();
            if (ref && !c->_started) FrameLoop::QueueStart(c);
        }
    }
}

Ref<SceneComponent> SceneObject::AddComponentInstance(std::unique_ptr<SceneComponent> component) {
    SceneComponent* raw = component.get();
    // typeid on the dereferenced pointer gives the most derived class at run time; a null
    // component throws std::bad_typeid here.
    ComponentClass& cls = ComponentClass::Of(typeid(*raw));
    Attach(std::move(component), cls);
    return Ref<SceneComponent>(raw);
}

void SceneObject::BeginBuild() { ++s_buildDepth; }

void SceneObject::EndBuild() {
    if (s_buildDepth == 0) throw std::logic_error("EndBuild without BeginBuild");
    if (--s_buildDepth > 0) return;
    // Taken out before any callback runs: a callback may open a build of its own, which then fills
    // a fresh list instead of the one being walked.
    auto pending = std::move(s_heldBack);
    s_heldBack.clear();
    // Every object is in place now: tell each component, in the order they were added.
    for (auto& ref : pending) {
        SceneComponent* c = ref.Get();
        // Components on inactive objects are passed over here and get OnCreated from
        // NotifyActivation once their object becomes active.
        if (!c || c->_created || !c->_object->_activeInHierarchy) continue;
        c->_created = true;
        c->OnCreated();
    }
    // A second pass, so that OnCreated has run on every active held-back component before the
    // first OnEnabled. For A and B the order is A created, B created, A enabled, B enabled.
    for (auto& ref : pending) {
        SceneComponent* c = ref.Get();
        if (!c || !c->_created || !c->_enabled || c->_enabledNotified || !c->_object->_activeInHierarchy) continue;
        c->_enabledNotified = true;
        c->OnEnabled();
        if (ref && !c->_started) FrameLoop::QueueStart(c);
    }
}

// ---------------------------------------------------------------- lifetime

void SceneObject::Destroy() {
    if (_destroyRequested || !_life->Alive) return;
    // Makes repeated calls harmless and stops further activation callbacks, while the object stays
    // alive until the frame loop handles the queue.
    _destroyRequested = true;
    FrameLoop::QueueDestroy(this);
}

void SceneObject::DestroyImmediate() {
    if (!_life->Alive) return;
    FrameLoop::DestroyNow(this);
}

void SceneObject::Teardown() {
    // Children first, so a parent's destroy callback sees its children already gone... and handles
    // to them empty, as they are at the end of the frame.
    for (auto& child : _children) child->Teardown();
    // OnDisabled comes before OnDestroyed, and each runs only if its counterpart did: a component
    // never created gets neither. Teardown ends lives but frees no memory.
    for (auto& c : _components) {
        if (!c->_life->Alive) continue;
        if (c->_enabledNotified) {
            c->_enabledNotified = false;
            c->OnDisabled();
        }
        if (c->_created) c->OnDestroyed();
        // Ended after the callbacks, so handles to the component still work inside OnDestroyed.
        // Leaving the registry in the same step is what lets IsListedActiveAndEnabled skip the
        // life check.
        c->_life->Alive = false;
        ComponentRegistry::Remove(c.get());
    }
    _life->Alive = false;
}

// ---------------------------------------------------------------- hierarchy

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    // Hands ownership to the caller. It stays null when the object has neither parent nor scene,
    // as with a template's root, which its creator holds.
    std::unique_ptr<SceneObject> self;
    if (_parent) {
        _parent->StampSubtreeChange();
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
    } else if (_scene) {
        self = _scene->ReleaseRoot(this);
        _scene = nullptr;
    }
    return self;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    child->_parent = this;
    child->_scene = nullptr;
    // The cached world pose was computed under the former owner.
    child->MarkWorldStale();
    _children.push_back(std::move(child));
    StampSubtreeChange();
}

void SceneObject::StampSubtreeChange() {
    // One new stamp goes to the object and all its ancestors, so comparing an object's stamp with
    // an earlier one shows whether anything changed at or below it. Siblings keep theirs.
    const uint64_t stamp = ++s_subtreeStamps;
    for (SceneObject* o = this; o; o = o->_parent) o->_subtreeStamp = stamp;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // IsChildOf counts the object itself, so this also rejects parenting an object to itself.
    if (parent && parent->IsChildOf(this)) throw std::invalid_argument("Cannot parent an object under its own child");
    // A null parent counts as not a template, so a template's child cannot be turned into a scene
    // root.
    if ((parent ? parent->_detached : false) != _detached)
        throw std::invalid_argument("Cannot move an object between a template and a scene: instantiate it instead");
    // Pose and scene are read before detaching, because both are found through the old parent
    // chain.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    Scene* scene = OwnerScene();
    ++s_hierarchyVersion;
    auto self = DetachFromOwner();
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        (scene ? *scene : SceneManager::ActiveScene()).AdoptRoot(std::move(self));
        // AdoptChild marks the pose stale itself; AdoptRoot does not.
        MarkWorldStale();
    }
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3{1, 1, 1};
        // Local scale is the wanted world scale divided by the parent's on each axis: 6 under a
        // parent of 2 gives 3. A parent scale of 0 has no answer, so 0 is used instead of
        // infinity.
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Comes last, so activation callbacks see the object in its final place and pose.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

// An empty path returns this object. Each step takes the first child of that name and does not
// back up: with two children "a", only the first is searched for "a/b".
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : cur->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        if (!next) return {};
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return Ref<SceneObject>(const_cast<SceneObject*>(cur));
}

int SceneObject::SiblingIndex() const {
    if (_parent) {
        auto& s = _parent->_children;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return static_cast<int>(i);
    } else if (_scene) {
        return _scene->RootIndex(this);
    }
    // Also the answer for an object with no owner list, so 0 does not prove there are siblings.
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    // Only children can be reordered here; a root is left where it is.
    if (!_parent) return;
    auto& s = _parent->_children;
    int cur = SiblingIndex();
    auto owned = std::move(s[cur]);
    s.erase(s.begin() + cur);
    // Clamped after the removal, so the index counts places among the other siblings. With four
    // children, index 9 is clamped to 3, which is the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, std::move(owned));
    StampSubtreeChange();
}

// The walk starts at the object itself, so an object counts as its own child.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

Ref<SceneObject> SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return Ref<SceneObject>(o);
}

void SceneObject::VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visitor) const {
    VisitImpl(includeInactive, visitor);
}

bool SceneObject::VisitImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visitor) const {
    // Skips this branch but returns true, so the walk goes on with the siblings; false from the
    // visitor ends the whole walk.
    if (!includeInactive && !_activeInHierarchy) return true;
    if (!visitor(*this)) return false;
    for (auto& c : _children)
        if (!c->VisitImpl(includeInactive, visitor)) return false;
    return true;
}

// ---------------------------------------------------------------- pose

Vector3 SceneObject::LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
void SceneObject::SetLocalEulerAngles(Vector3 degrees) { SetPose(_localRotation, Math::FromEuler(degrees)); }

void SceneObject::MarkWorldStale() {
    if (_bWorldStale) return;  // its subtree is stale already (see WorldPose)
    _bWorldStale = true;
    // Keeps the rule that everything below a stale object is stale, which the early return above
    // depends on.
    for (auto& child : _children) child->MarkWorldStale();
}

void SceneObject::RefreshWorld() const {
    Matrix4 local = Math::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        const WorldPose& parent = _parent->World();
        _world.LocalToWorld = parent.LocalToWorld * local;
        _world.Rotation = parent.Rotation * _localRotation;
        // The w of 1 applies the parent's translation too: under an unrotated parent at x = 10
        // with scale 2, local x = 1 lands at 12.
        _world.Position = Vector3(parent.LocalToWorld * Vector4(_localPosition, 1.0f));
    } else {
        _world.LocalToWorld = local;
        _world.Rotation = _localRotation;
        _world.Position = _localPosition;
    }
    _bWorldStale = false;
    // The inverse is left until WorldToLocal asks for it, so objects that never need it do not pay
    // for it.
    _bInverseStale = true;
}

Matrix4 SceneObject::WorldToLocal() const {
    // Must come before the test below: a refresh of the world pose raises _bInverseStale, and
    // testing first could return an outdated inverse.
    const WorldPose& world = World();
    if (_bInverseStale) {
        _world.WorldToLocal = glm::inverse(world.LocalToWorld);
        _bInverseStale = false;
    }
    return _world.WorldToLocal;
}

void SceneObject::SetPosition(Vector3 world) {
    // Reverses the parent's transform: world x = 12 under an unrotated parent at 10 with scale 2
    // becomes local x = 1.
    SetLocalPosition(_parent ? Vector3(_parent->WorldToLocal() * Vector4(world, 1.0f)) : world);
}

void SceneObject::SetRotation(const Quaternion& world) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    // Normalizing keeps rounding errors from building up over repeated calls.
    SetPose(_localRotation, glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world));
}

Vector3 SceneObject::EulerAngles() const { return Math::ToEuler(Rotation()); }
void SceneObject::SetEulerAngles(Vector3 degrees) { SetRotation(Math::FromEuler(degrees)); }

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate under rotated
// parents with uneven scale.
Vector3 SceneObject::LossyScale() const {
    Vector3 s = _localScale;
    for (const SceneObject* o = _parent; o; o = o->_parent) s *= o->_localScale;
    return s;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const { return Vector3(LocalToWorld() * Vector4(local, 1.0f)); }
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}
// Rotation only: neither position nor scale affects the result, unlike TransformPoint.
Vector3 SceneObject::TransformDirection(Vector3 local) const { return Rotation() * local; }
Vector3 SceneObject::Forward() const { return Rotation() * Vector3{0, 0, 1}; }
Vector3 SceneObject::Up() const { return Rotation() * Vector3{0, 1, 0}; }
Vector3 SceneObject::Right() const { return Rotation() * Vector3{1, 0, 0}; }

void SceneObject::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    // A target at the object's own position gives no direction to face, so the rotation is kept.
    if (glm::length(dir) < 1e-7f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

}  // namespace Engine
