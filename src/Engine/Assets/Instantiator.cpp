/*
 * Copies object hierarchies in two passes. Build first creates the objects and components and
 * records in a CopyContext which copy stands for which original; CopyWith then copies the fields,
 * with that record at hand to redirect references. The public calls differ in the context's asset
 * rule, in where the copy's root goes and in what they hand back. CheckCopyable runs over the
 * originals before anything is created, and a BuildScope covers both passes.
 */
#include "Engine/Assets/Instantiator.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"

namespace Engine {
namespace {

// Maps references of the original subtree to the copy.
class CopyContext : public FieldContext {
public:
    explicit CopyContext(bool keepAssets) : _keepAssets(keepAssets) {}

    // A target that isn't in the map lies outside the copied subtree, so the reference goes on
    // pointing at the same object; a null reference likewise comes back as null.
    SceneObject* MapObject(SceneObject* original) override {
        auto it = Objects.find(original);
        return it == Objects.end() ? original : it->second;
    }
    SceneComponent* MapComponent(SceneComponent* original) override {
        auto it = Components.find(original);
        return it == Components.end() ? original : it->second;
    }
    // A live copy keeps what it shows alive, also an asset that its template only pointed at from inside a
    // circle of assets.
    std::shared_ptr<Asset> MapAsset(const std::shared_ptr<Asset>& original) override {
        // Copies made for templates take the pointer as it is, owning or not. A live copy swaps a
        // non-owning pointer for the one that Shared() gives.
        if (_keepAssets || Asset::IsOwning(original)) return original;
        return original->Shared();
    }

    std::unordered_map<SceneObject*, SceneObject*> Objects;
    std::unordered_map<SceneComponent*, SceneComponent*> Components;
    std::vector<std::pair<SceneComponent*, SceneComponent*>> Pairs;  // in order of creation

private:
    bool _keepAssets;
};

void CheckCopyable(const SceneObject& original) {
    for (auto& c : original.Components())
        if (ComponentTypes::NameOf(*c).empty())
            throw std::invalid_argument("Cannot instantiate " + original.Name() + ": one of its components (" +
                                        FieldDetail::ComponentTypeName(typeid(*c)) + ") has no registered type");
    for (int i = 0; i < original.ChildCount(); ++i) CheckCopyable(*original.Child(i));
}

// `detachedRoot`: make the copy's root a template root, owned there.
SceneObject* Build(const SceneObject& original, SceneObject* parent, CopyContext& context,
                   std::unique_ptr<SceneObject>* detachedRoot = nullptr) {
    SceneObject* copy;
    if (detachedRoot) {
        *detachedRoot = SceneObject::CreateDetached(original.Name());
        copy = detachedRoot->get();
    } else {
        copy = SceneObject::Create(original.Name(), parent).Get();
    }
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    context.Objects[const_cast<SceneObject*>(&original)] = copy;
    // Each component is made anew from its type name and hasn't received the original's field
    // values yet; the pair is noted so that they can be copied after the last object is built.
    for (auto& c : original.Components()) {
        std::unique_ptr<SceneComponent> made = ComponentTypes::Create(ComponentTypes::NameOf(*c));
        made->SetEnabled(c->Enabled());
        SceneComponent* added = copy->AddComponentInstance(std::move(made)).Get();
        context.Components[c.get()] = added;
        context.Pairs.emplace_back(c.get(), added);
    }
    for (int i = 0; i < original.ChildCount(); ++i) Build(*original.Child(i), copy, context);
    return copy;
}

// Holds back the copy's callbacks until it is complete, also when copying fails halfway.
struct BuildScope {
    BuildScope() { SceneObject::BeginBuild(); }
    ~BuildScope() { SceneObject::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// Copies each original, then every field of every copy, so references between the originals find their copies.
std::vector<SceneObject*> CopyWith(const std::vector<const SceneObject*>& originals, SceneObject* parent,
                                   CopyContext& context, std::unique_ptr<SceneObject>* detachedRoot = nullptr) {
    for (const SceneObject* o : originals) CheckCopyable(*o);
    // Declared ahead of the try block, so that the clean-up in the catch still runs with callbacks
    // held back; EndBuild comes only after it.
    BuildScope scope;
    std::vector<SceneObject*> roots;
    try {
        for (const SceneObject* o : originals) roots.push_back(Build(*o, parent, context, detachedRoot));
        // This has to wait until the originals are all built: with originals A and B, a field in A
        // that refers to B finds B's copy in the map only now.
        for (auto& [from, to] : context.Pairs) Fields::Copy(Fields::Of(*from), Fields::Of(*to), context);
    } catch (...) {
        // Nothing half-made stays behind; its components never heard they were created.
        if (detachedRoot) {
            detachedRoot->reset();
        } else {
            for (SceneObject* r : roots) r->DestroyImmediate();
        }
        throw;
    }
    return roots;
}

SceneObject* CopyOne(const SceneObject& original, SceneObject* parent, CopyContext& context,
                     std::unique_ptr<SceneObject>* detachedRoot = nullptr) {
    // The list holds exactly one original, so front() exists whenever CopyWith returns.
    return CopyWith({&original}, parent, context, detachedRoot).front();
}

}  // namespace

Ref<SceneObject> Instantiator::Instantiate(const SceneObject& original, SceneObject* parent) {
    CopyContext context(false);
    return Ref<SceneObject>(CopyOne(original, parent, context));
}

std::vector<Ref<SceneObject>> Instantiator::InstantiateAll(const std::vector<SceneObject*>& originals,
                                                           SceneObject* parent) {
    CopyContext context(false);
    std::vector<const SceneObject*> from(originals.begin(), originals.end());
    std::vector<Ref<SceneObject>> out;
    for (SceneObject* copy : CopyWith(from, parent, context)) out.emplace_back(copy);
    return out;
}

SceneObject* Instantiator::CopyIntoTemplate(const SceneObject& original, SceneObject& templateParent) {
    if (!templateParent.IsDetached()) throw std::invalid_argument("CopyIntoTemplate needs a template parent");
    CopyContext context(true);
    return CopyOne(original, &templateParent, context);
}

std::unique_ptr<SceneObject> Instantiator::CopyAsTemplate(const SceneObject& original) {
    CopyContext context(true);
    std::unique_ptr<SceneObject> root;
    // The new hierarchy is owned by `root` from the moment Build creates it, so the raw pointer
    // returned here can be dropped.
    CopyOne(original, nullptr, context, &root);
    return root;
}

SceneComponent* Instantiator::CopyComponentObject(const SceneComponent& original, SceneObject* parent) {
    CopyContext context(false);
    // The whole object is copied, with its children. Build recorded the counterpart of each
    // component on the way, so the lookup yields the copy of `original` even when the object holds
    // several components of the same class.
    CopyOne(original.Object(), parent, context);
    return context.MapComponent(const_cast<SceneComponent*>(&original));
}

}  // namespace Engine
