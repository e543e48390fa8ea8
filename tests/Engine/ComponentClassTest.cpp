/*
 * Checks the record kept for each component class, which knows the callbacks the class overrides
 * and converts component pointers to other classes. The small classes vary where an override is
 * declared and where an interface part sits inside the object. The first two tests read the
 * records without a scene; the other two put components on scene objects, compare casts with
 * dynamic_cast, and search up and down a hierarchy.
 */
#include "Engine/ComponentClass.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/SceneObject.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// A side interface that is not a component.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};

class Plain : public SceneComponent {};
class Graphic : public SceneComponent {
public:
    int Layer = 7;
};
class Picture : public Graphic {};
// The component part comes first here, so a pointer to the Clickable part differs from the
// component pointer and a cast has to shift it.
class Label : public Graphic, public Clickable {
public:
    int Clicks() const override { return 2; }
    char Text[24] = {};
};
// The interface first, so the component part and the interface part both sit away from the object's start.
class Button : public Clickable, public SceneComponent {
public:
    int Clicks() const override { return 5; }
};

// This class and the next two differ in the access level of their overrides. Code outside a class
// cannot name its protected or private members, yet detection must give the same answer for each
// level.
class Ticks : public SceneComponent {
protected:
    void OnFrameUpdate() override {}
};
class TicksPrivately : public SceneComponent {
private:
    void OnFrameUpdate() override {}
    void OnPhysicsStep() override {}
};
class TicksPublicly : public SceneComponent {
public:
    void OnLateFrameUpdate() override {}
};
// Declares nothing itself, yet counts as overriding the frame update through its base.
class InheritsTicks : public Ticks {};
template <class T>
class Stepper : public SceneComponent {
protected:
    void OnPhysicsStep() override {}
};
class FromTemplate : public Stepper<int> {};
// Overrides only callbacks outside the three that the test asks about, so each answer must be
// false.
class StartsOnly : public SceneComponent {
protected:
    void OnCreated() override {}
    void OnStarted() override {}
    void OnDestroyed() override {}
};

struct OverrideCase {
    const char* name;
    // A pointer to one instantiation of Of, which lets a plain table choose a class by type; the
    // record is fetched only when the test calls it.
    ComponentClass& (*cls)();
    bool physics, update, late;
};

}  // namespace

TEST(ComponentClassTest, KnowsWhichCallbacksAClassOverrides) {
    const OverrideCase cases[] = {
        {"none", &ComponentClass::Of<Plain>, false, false, false},
        {"protected", &ComponentClass::Of<Ticks>, false, true, false},
        {"private", &ComponentClass::Of<TicksPrivately>, true, true, false},
        {"public", &ComponentClass::Of<TicksPublicly>, false, false, true},
        {"in a base class", &ComponentClass::Of<InheritsTicks>, false, true, false},
        {"in a class template", &ComponentClass::Of<FromTemplate>, true, false, false},
        {"other callbacks only", &ComponentClass::Of<StartsOnly>, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComponentClass& cls = c.cls();
        EXPECT_EQ(cls.Overrides(ComponentCallback::PhysicsStep), c.physics);
        EXPECT_EQ(cls.Overrides(ComponentCallback::FrameUpdate), c.update);
        EXPECT_EQ(cls.Overrides(ComponentCallback::LateFrameUpdate), c.late);
    }
}

TEST(ComponentClassTest, EachClassHasOneSmallId) {
    // Compares addresses: the compile-time and the typeid lookup must reach the same record, not
    // two equal ones.
    EXPECT_EQ(&ComponentClass::Of<Picture>(), &ComponentClass::Of(typeid(Picture)));
    EXPECT_NE(ComponentClass::Of<Picture>().Id(), ComponentClass::Of<Graphic>().Id());
    EXPECT_GE(ComponentClass::Of<Picture>().Id(), 0);
}

// Every lookup answers as the language's own cast would, for the class itself, its bases and side interfaces.
TEST_F(EngineTest, CastAgreesWithTheLanguageForBasesAndInterfaces) {
    auto o = SceneObject::Create("o");
    o->AddComponent<Plain>();
    o->AddComponent<Picture>();
    o->AddComponent<Label>();
    o->AddComponent<Button>();
    // Twice: the first answer for a pair of classes is worked out, the second read from the table.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& owned : o->Components()) {
            // Borrowed from the object, which keeps ownership.
            SceneComponent* c = owned.get();
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(ComponentClass::Cast<SceneComponent>(c), c);
            EXPECT_EQ(ComponentClass::Cast<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentClass::Cast<Graphic>(c), dynamic_cast<Graphic*>(c));
            EXPECT_EQ(ComponentClass::Cast<Picture>(c), dynamic_cast<Picture*>(c));
            EXPECT_EQ(ComponentClass::Cast<Label>(c), dynamic_cast<Label*>(c));
            // A Button's component part is not at its start, so merely reinterpreting the pointer
            // would give a wrong address. Comparing with dynamic_cast checks both the shifted
            // address and the null for components of other classes.
            EXPECT_EQ(ComponentClass::Cast<Button>(c), dynamic_cast<Button*>(c));
            // A sideways cast, since Clickable and SceneComponent are unrelated: null for Plain
            // and Picture, a valid pointer for Label and Button.
            EXPECT_EQ(ComponentClass::Cast<Clickable>(c), dynamic_cast<Clickable*>(c));
        }
    }
    // Picture was added before Label, so it is the one found. Reading 7 through the base shows the
    // pointer really addresses the Graphic part.
    EXPECT_EQ(o->GetComponent<Graphic>()->Layer, 7);
    std::vector<int> clicks;
    for (auto& clickable : o->GetComponents<Clickable>()) clicks.push_back(clickable->Clicks());
    EXPECT_EQ(clicks, (std::vector<int>{2, 5}));
}

TEST_F(EngineTest, LookupsFindDerivedComponentsOnObjectsChildrenAndParents) {
    auto top = SceneObject::Create("top");
    auto middle = SceneObject::Create("middle", top);
    auto bottom = SceneObject::Create("bottom", middle);
    auto button = top->AddComponent<Button>();
    middle->AddComponent<Plain>();
    auto label = bottom->AddComponent<Label>();
    auto picture = bottom->AddComponent<Picture>();

    // The search begins on the object itself, so the label on "bottom" wins over the button on
    // "top". From "middle", which has only a Plain, it climbs to the button.
    EXPECT_EQ(bottom->GetComponentInParent<Clickable>(), Ref<Clickable>(label));
    EXPECT_EQ(middle->GetComponentInParent<Clickable>(), Ref<Clickable>(button));
    EXPECT_EQ(top->GetComponentInChildren<Graphic>(), Ref<Graphic>(label));
    // GetComponent stays on its own object, although the child below has two graphics.
    EXPECT_FALSE(middle->GetComponent<Graphic>());
    EXPECT_EQ(top->GetComponentsInChildren<Graphic>(),
              (std::vector<Ref<Graphic>>{Ref<Graphic>(label), Ref<Graphic>(picture)}));
    EXPECT_EQ(label->GetComponent<Graphic>(), Ref<Graphic>(label));

    bottom->SetActive(false);
    // An inactive object is skipped by the search in children unless true is passed, as in the
    // next line.
    EXPECT_FALSE(top->GetComponentInChildren<Graphic>());
    EXPECT_EQ(top->GetComponentInChildren<Graphic>(true), Ref<Graphic>(label));
}
