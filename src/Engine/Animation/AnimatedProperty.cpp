/*
 * Maps a component type name and a property name to functions that read and write that value as a
 * float. One table, shared by the whole program, holds the bindings. It is filled with the
 * engine's own properties on first use, and Add puts further bindings into it. Find looks for the
 * exact key first and makes a missing "enabled" binding on demand, so a lookup can also add an
 * entry. A caller passes the component found by a binding's Find on to its Get and Set.
 */
#include "Engine/Animation/AnimatedProperty.h"

#include <map>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenGraphic.h"
#include "Engine/UI/ScreenImage.h"
#include "Engine/UI/ScreenText.h"

namespace Engine {
namespace {

using Table = std::map<std::string, AnimatedProperty::Binding, std::less<>>;

// Joins the names as "Engine.CanvasGroup/alpha"; the object's own properties have an empty type
// and become "/active". The slash ends the type name, so the prefix search in
// AnimatedProperty::Find cannot take a longer type name for a shorter one.
std::string KeyOf(std::string_view type, std::string_view property) {
    std::string key(type);
    key += '/';
    key += property;
    return key;
}

// One axis of a vector on the object's transform.
template <class Get, class Set>
AnimatedProperty::Binding Axis(int axis, Get get, Set set) {
    // Find stays empty, which marks a property of the object itself; Get and Set therefore ignore
    // their component argument.
    AnimatedProperty::Binding b;
    b.Get = [get, axis](SceneObject& o, SceneComponent*) { return get(o)[axis]; };
    b.Set = [get, set, axis](SceneObject& o, SceneComponent*, float v) {
        // The setter takes a whole vector, so the current one is read first to keep the other two
        // axes. Driving x to 5 on (1, 2, 3) writes (5, 2, 3).
        Vector3 value = get(o);
        value[axis] = v;
        set(o, value);
    };
    return b;
}

template <class T>
void ColorChannels(Table& table, const std::string& type) {
    // A name's position is also the channel's offset from r in Get and Set below, so this order
    // must follow Color's members: "color.a" is index 3.
    const char* names[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int i = 0; i < 4; ++i) {
        AnimatedProperty::Binding b;
        b.Find = [](SceneObject& o) -> SceneComponent* { return o.GetComponent<T>().Get(); };
        // The cast is unchecked: c has to be the T that this binding's Find returned for the same
        // object.
        b.Get = [i](SceneObject&, SceneComponent* c) {
            Color k = static_cast<T*>(c)->GetColor();
            return (&k.r)[i];
        };
        b.Set = [i](SceneObject&, SceneComponent* c, float v) {
            auto* g = static_cast<T*>(c);
            // Changes one channel in a copy and hands the whole color back through SetColor, which
            // keeps the other three channels as they are.
            Color k = g->GetColor();
            (&k.r)[i] = v;
            g->SetColor(k);
        };
        table[KeyOf(type, names[i])] = std::move(b);
    }
}

// Binds one float property of T. The get and set passed in receive a T&, so the component given to
// the binding must not be null and must be a T.
template <class T, class Get, class Set>
void Component(Table& table, const std::string& type, const std::string& property, Get get, Set set,
               bool discrete = false) {
    AnimatedProperty::Binding b;
    b.Find = [](SceneObject& o) -> SceneComponent* { return o.GetComponent<T>().Get(); };
    b.Get = [get](SceneObject&, SceneComponent* c) { return get(*static_cast<T*>(c)); };
    b.Set = [set](SceneObject&, SceneComponent* c, float v) { set(*static_cast<T*>(c), v); };
    b.bDiscrete = discrete;
    table[KeyOf(type, property)] = std::move(b);
}

Table BuiltIns() {
    Table t;
    const char* axes[] = {"x", "y", "z"};
    // The loop index is captured by value in each binding, because the functions run long after
    // the loop has ended.
    for (int i = 0; i < 3; ++i) {
        t[KeyOf("", std::string("localPosition.") + axes[i])] = Axis(
            i, [](SceneObject& o) { return o.LocalPosition(); },
            [](SceneObject& o, Vector3 v) { o.SetLocalPosition(v); });
        AnimatedProperty::Binding euler = Axis(
            i, [](SceneObject& o) { return o.LocalEulerAngles(); },
            [](SceneObject& o, Vector3 v) { o.SetLocalEulerAngles(v); });
        // Only the Euler axes carry this mark; position and scale axes keep the default false.
        euler.bRotationAxis = true;
        t[KeyOf("", std::string("localEulerAngles.") + axes[i])] = std::move(euler);
        t[KeyOf("", std::string("localScale.") + axes[i])] = Axis(
            i, [](SceneObject& o) { return o.LocalScale(); }, [](SceneObject& o, Vector3 v) { o.SetLocalScale(v); });
    }
    AnimatedProperty::Binding active;
    active.Get = [](SceneObject& o, SceneComponent*) { return o.ActiveSelf() ? 1.0f : 0.0f; };
    active.Set = [](SceneObject& o, SceneComponent*, float v) {
        // SetActive is called only when the state really changes, so a clip holding 1 on an active
        // object does nothing. Exactly 0.5 counts as off.
        if (o.ActiveSelf() != (v > 0.5f)) o.SetActive(v > 0.5f);
    };
    active.bDiscrete = true;
    t[KeyOf("", "active")] = std::move(active);

    // Lookup goes by exact type name and knows nothing of base classes, so each graphic type needs
    // its own color entries.
    ColorChannels<ScreenGraphic>(t, "Engine.ScreenGraphic");
    ColorChannels<ScreenImage>(t, "Engine.ScreenImage");
    ColorChannels<ScreenText>(t, "Engine.ScreenText");
    Component<ScreenImage>(
        t, "Engine.ScreenImage", "fillAmount", [](ScreenImage& c) { return c.FillAmount(); },
        [](ScreenImage& c, float v) { c.SetFillAmount(v); });
    Component<ScreenText>(
        t, "Engine.ScreenText", "fontSize", [](ScreenText& c) { return c.FontSize(); },
        [](ScreenText& c, float v) { c.SetFontSize(v); });

    Component<CanvasGroup>(
        t, "Engine.CanvasGroup", "alpha", [](CanvasGroup& c) { return c.Alpha(); },
        [](CanvasGroup& c, float v) { c.SetAlpha(v); });
    // Reads as 1 or 0 and switches above 0.5. Unlike "active", the setter is called on every
    // write, changed or not.
    Component<CanvasGroup>(
        t, "Engine.CanvasGroup", "interactable", [](CanvasGroup& c) { return c.Interactable() ? 1.0f : 0.0f; },
        [](CanvasGroup& c, float v) { c.SetInteractable(v > 0.5f); }, true);
    Component<CanvasGroup>(
        t, "Engine.CanvasGroup", "blocksPointer", [](CanvasGroup& c) { return c.BlocksPointer() ? 1.0f : 0.0f; },
        [](CanvasGroup& c, float v) { c.SetBlocksPointer(v > 0.5f); }, true);

    const char* planar[] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        Component<LayoutRect>(
            t, "Engine.LayoutRect", std::string("anchoredPosition.") + planar[i],
            [i](LayoutRect& c) { return c.AnchoredPosition()[i]; },
            [i](LayoutRect& c, float v) {
                // Like the other LayoutRect setters below, this reads the pair, replaces one part
                // and writes it back, so x and y can be driven by separate tracks.
                Vector2 p = c.AnchoredPosition();
                p[i] = v;
                c.SetAnchoredPosition(p);
            });
        // Anchors and pivot: a toast that slides in at the top or at the bottom of any screen.
        Component<LayoutRect>(
            t, "Engine.LayoutRect", std::string("anchorMin.") + planar[i],
            [i](LayoutRect& c) { return c.AnchorMin()[i]; },
            [i](LayoutRect& c, float v) {
                Vector2 a = c.AnchorMin();
                a[i] = v;
                c.SetAnchorMin(a);
            });
        Component<LayoutRect>(
            t, "Engine.LayoutRect", std::string("anchorMax.") + planar[i],
            [i](LayoutRect& c) { return c.AnchorMax()[i]; },
            [i](LayoutRect& c, float v) {
                Vector2 a = c.AnchorMax();
                a[i] = v;
                c.SetAnchorMax(a);
            });
        Component<LayoutRect>(
            t, "Engine.LayoutRect", std::string("pivot.") + planar[i], [i](LayoutRect& c) { return c.Pivot()[i]; },
            [i](LayoutRect& c, float v) {
                Vector2 p = c.Pivot();
                p[i] = v;
                c.SetPivot(p);
            });
        Component<LayoutRect>(
            t, "Engine.LayoutRect", std::string("sizeDelta.") + planar[i],
            [i](LayoutRect& c) { return c.SizeDelta()[i]; },
            [i](LayoutRect& c, float v) {
                Vector2 s = c.SizeDelta();
                s[i] = v;
                c.SetSizeDelta(s);
            });
    }
    return t;
}

Table& Bindings() {
    // Built on the first call, so Add also works from static initializers in other source files,
    // whatever order they run in.
    static Table table = BuiltIns();
    return table;
}

}  // namespace

void AnimatedProperty::Add(std::string typeName, std::string property, Binding binding) {
    // An existing binding under the same key is replaced. Map nodes do not move, so pointers that
    // Find gave out earlier stay valid and see the new functions.
    Bindings()[KeyOf(typeName, property)] = std::move(binding);
}

const AnimatedProperty::Binding* AnimatedProperty::Find(std::string_view typeName, std::string_view property) {
    auto& table = Bindings();
    // An exact match wins, so an "enabled" binding registered through Add takes precedence over
    // the one made below.
    if (auto it = table.find(KeyOf(typeName, property)); it != table.end()) return &it->second;
    // The empty type name gets no "enabled"; the object's own switch is "active".
    if (property != "enabled" || typeName.empty()) return nullptr;
    // Any type with a binding can be switched on and off; the finder of its first binding finds it.
    std::string prefix = std::string(typeName) + "/";
    // Keys are sorted, so if any key starts with the prefix, the first one not below it does too,
    // and one comparison settles it. "Engine.CanvasGroup/" lands on "Engine.CanvasGroup/alpha".
    auto first = table.lower_bound(prefix);
    if (first == table.end() || first->first.compare(0, prefix.size(), prefix) != 0) return nullptr;
    Binding enabled;
    enabled.Find = first->second.Find;
    enabled.Get = [](SceneObject&, SceneComponent* c) { return c->Enabled() ? 1.0f : 0.0f; };
    enabled.Set = [](SceneObject&, SceneComponent* c, float v) {
        if (c->Enabled() != (v > 0.5f)) c->SetEnabled(v > 0.5f);
    };
    enabled.bDiscrete = true;
    // Storing the binding gives it a lasting address to return, and the next lookup finds it by
    // its exact key.
    return &(table[prefix + "enabled"] = std::move(enabled));
}

}  // namespace Engine
