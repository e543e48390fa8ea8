#include "Engine/ComponentRegistry.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/SceneObject.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

class Clickable {
public:
    virtual ~Clickable() = default;
};

class Plain : public SceneComponent {};
class Graphic : public SceneComponent {};
class Picture : public Graphic {};
class Label : public Graphic, public Clickable {};
class Button : public Clickable, public SceneComponent {};

class Mover : public SceneComponent {
protected:
    void OnPhysicsStep() override {}
    void OnFrameUpdate() override {}
};
class Follower : public SceneComponent {
protected:
    void OnLateFrameUpdate() override {}
};

template <class T>
Ref<T> On(const char* name) {
    return SceneObject::Create(name)->AddComponent<T>();
}

template <class T>
std::vector<std::string> NamesOf(const std::vector<Ref<T>>& found) {
    std::vector<std::string> names;
    for (auto& r : found) names.push_back(dynamic_cast<SceneComponent*>(r.Get())->Object().Name());
    return names;
}

std::vector<std::string> Listed(ComponentCallback callback) {
    std::vector<std::string> names;
    for (SceneComponent* c : ComponentRegistry::WithCallback(callback))
        if (c) names.push_back(c->Object().Name());
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

// Classes interleaved in the scene: the searches for a base class or an interface answer in the order the
// components were added, as one walk over every component would.
TEST_F(EngineTest, SearchesForABaseFollowTheOrderComponentsWereAdded) {
    auto l1 = On<Label>("l1");
    On<Picture>("p2");
    On<Plain>("x3");
    On<Button>("b4");
    On<Label>("l5");
    On<Picture>("p6");

    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Graphic>()), (Names{"l1", "p2", "l5", "p6"}));
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Clickable>()), (Names{"l1", "b4", "l5"}));
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<SceneComponent>()), (Names{"l1", "p2", "x3", "b4", "l5", "p6"}));
    EXPECT_EQ(ComponentRegistry::FindFirst<Graphic>(), Ref<Graphic>(l1));

    l1->SetEnabled(false);
    EXPECT_EQ(ComponentRegistry::FindFirst<Graphic>()->Object().Name(), "p2");
    EXPECT_EQ(ComponentRegistry::FindFirst<Graphic>(true), Ref<Graphic>(l1));
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Clickable>()), (Names{"b4", "l5"}));

    l1->Object().Destroy();
    Step();
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Graphic>(true)), (Names{"p2", "l5", "p6"}));
    On<Label>("l7");
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Clickable>()), (Names{"b4", "l5", "l7"}));
}

// A class is found by a search made before its first component came, and by one made while it had none.
TEST_F(EngineTest, SearchesSeeClassesWhoseComponentsCameLaterOrCameBack) {
    EXPECT_FALSE(ComponentRegistry::FindFirst<Graphic>());
    On<Label>("label");
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Graphic>()), (Names{"label"}));

    auto gone = On<Picture>("gone");
    gone->Object().DestroyImmediate();
    EXPECT_FALSE(ComponentRegistry::FindFirst<Picture>());
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Graphic>()), (Names{"label"}));
    On<Picture>("back");
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Graphic>()), (Names{"label", "back"}));
    EXPECT_EQ(ComponentRegistry::FindFirst<Picture>()->Object().Name(), "back");
}

// The frame loop walks one list per callback: a component is in a list only when its class overrides the
// callback, in the order the components were added; destroyed ones leave it at the end of the frame.
TEST_F(EngineTest, CallbackListsHoldOnlyComponentsThatOverrideThem) {
    On<Mover>("m1");
    On<Plain>("x2");
    auto f3 = On<Follower>("f3");
    auto both = SceneObject::Create("both4");
    both->AddComponent<Follower>();
    both->AddComponent<Mover>();
    On<Mover>("m5");

    EXPECT_EQ(Listed(ComponentCallback::PhysicsStep), (Names{"m1", "both4", "m5"}));
    EXPECT_EQ(Listed(ComponentCallback::FrameUpdate), (Names{"m1", "both4", "m5"}));
    EXPECT_EQ(Listed(ComponentCallback::LateFrameUpdate), (Names{"f3", "both4"}));

    f3->Object().Destroy();
    both->Destroy();
    Step();
    const auto& late = ComponentRegistry::WithCallback(ComponentCallback::LateFrameUpdate);
    EXPECT_TRUE(late.empty());
    EXPECT_EQ(Listed(ComponentCallback::FrameUpdate), (Names{"m1", "m5"}));
}

namespace {
template <int Family>
class Shape : public SceneComponent {};
template <int Family, int N>
class ShapeOf : public Shape<Family> {};

// One object with a component of each class of the family; in the second round only the even ones are enabled.
template <int Family, int... N>
std::vector<Ref<SceneObject>> AddShapesInTurn(std::integer_sequence<int, N...>, int round, Names& expected) {
    std::vector<Ref<SceneObject>> made;
    auto add = [&](auto shape, int n) {
        const std::string name = "s" + std::to_string(n) + "." + std::to_string(round);
        auto object = SceneObject::Create(name);
        object->AddComponent<typename decltype(shape)::type>()->SetEnabled(round != 1 || n % 2 == 0);
        if (round != 1 || n % 2 == 0) expected.push_back(name);
        made.push_back(object);
    };
    (add(std::type_identity<ShapeOf<Family, N>>{}, N), ...);
    return made;
}

template <int Family, int Count>
void ExpectShapesInOrder(const char* what) {
    Names expected;
    std::vector<Ref<SceneObject>> first;
    for (int round = 0; round < 3; ++round) {
        auto made = AddShapesInTurn<Family>(std::make_integer_sequence<int, Count>{}, round, expected);
        if (round == 0) first = made;
    }
    // Destroyed at once: its slot stays empty until the frame ends.
    first[1]->DestroyImmediate();
    std::erase(expected, "s1.0");
    EXPECT_EQ(NamesOf(ComponentRegistry::FindAll<Shape<Family>>()), expected) << what;
}
}  // namespace

// A search over a base with a few classes and one with many answer in the order the components were added,
// with a hole left by a component destroyed during the frame and disabled ones left out.
TEST_F(EngineTest, SearchesOverFewAndManyClassesKeepTheOrderComponentsWereAdded) {
    ExpectShapesInOrder<0, 3>("three classes");
    ExpectShapesInOrder<1, 12>("twelve classes");
}
