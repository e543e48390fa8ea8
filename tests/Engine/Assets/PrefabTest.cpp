/*
 * Loads prefabs from JSON text and checks the objects built from them. A test writes its file into
 * the content folder and loads it through AssetStore, which gives a dormant template;
 * instantiating that makes live copies in the active scene, whose callbacks land in the fixture's
 * trace. Many tests share one box, laid out so that paths, repeated names, inactive objects and
 * disabled components all matter. Others nest prefabs in each other, write a template back to
 * JSON, or feed in broken and too deeply nested files to check the error texts.
 */
#include "Engine/Assets/PrefabAsset.h"

#include <string>

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Instantiator.h"
#include "Engine/Assets/ObjectFile.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Layers.h"
#include "Engine/SceneManager.h"

using namespace Engine;
using AssetTests::Holder;

namespace {

// A box with a lid (inactive, two holders, the second disabled) and two panels of one name.
const char* BoxPrefab = R"({"objects":[{"name":"Box","layer":"UI","rotation":[0,180,0],
  "components":[{"type":"AssetTests.Holder","fields":{"Label":"root","Target":"Box/Lid","Peer":"Box/Lid#1",
                  "Targets":["Box","Box/Lid","Box/Panel[1]"]}}],
  "children":[
    {"name":"Lid","position":[0,0.5,0],"active":false,"components":[
       {"type":"AssetTests.Holder","fields":{"Label":"lid0"}},
       {"type":"AssetTests.Holder","enabled":false,"fields":{"Label":"lid1","Target":"Box"}}]},
    {"name":"Panel"},
    {"name":"Panel","scale":[2,2,2]}]}]})";

class PrefabTest : public AssetTests::AssetTest {
protected:
    std::shared_ptr<PrefabAsset> LoadBox() {
        Write("Assets/Box.prefab", BoxPrefab);
        return AssetStore::LoadNow<PrefabAsset>("Assets/Box.prefab");
    }
    // The index counts the object's holders from zero in the order of the file. A missing one
    // makes at() throw, which fails the test instead of reading past the end. The reference is
    // good only while the object lives.
    static Holder& HolderOn(SceneObject& o, int index = 0) {
        return *o.GetComponents<Holder>().at(static_cast<size_t>(index));
    }
};

TEST_F(PrefabTest, ATemplateIsBuiltAsTheFileSaysAndStaysDormant) {
    auto box = LoadBox();
    Ref<SceneObject> root = box->Root();
    ASSERT_EQ(box->RootCount(), 1);
    EXPECT_EQ(root->Name(), "Box");
    EXPECT_EQ(box->Name(), "Box");
    Ref<SceneObject> lid = box->Find("Box/Lid");
    // A path given to the prefab begins with the root's own name. The [1] picks the second of the
    // siblings called Panel, the one with scale 2.
    Ref<SceneObject> bigPanel = box->Find("Box/Panel[1]");
    ASSERT_TRUE(lid && bigPanel);
    EXPECT_EQ(lid->Layer(), Layers::UI);  // inherited
    EXPECT_FALSE(lid->ActiveSelf());
    EXPECT_EQ(lid->LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(bigPanel->LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(root->LocalEulerAngles().y, 180, 1e-3);

    Holder& h = HolderOn(*root);
    EXPECT_EQ(h.Target.Get(), lid);
    // "Box/Lid#1" names a component: the second Holder on the lid, counted from zero.
    EXPECT_EQ(h.Peer.Get(), &HolderOn(*lid, 1));
    ASSERT_EQ(h.Targets.size(), 3u);
    EXPECT_EQ(h.Targets[2].Get(), bigPanel);
    EXPECT_FALSE(HolderOn(*lid, 1).Enabled());

    // No callbacks, and no scene-wide search finds a template.
    Step(2);
    // The two steps before this give a callback that was merely put off the chance to run.
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(ComponentRegistry::FindFirst<Holder>(true));
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
}

TEST_F(PrefabTest, AnInstanceRefersToItsOwnObjectsNeverToTheTemplate) {
    auto box = LoadBox();
    auto parent = SceneObject::Create("Shelf");
    parent->SetLocalPosition({5, 0, 0});
    Ref<SceneObject> copy = box->Instantiate(parent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), parent.Get());
    EXPECT_NEAR(copy->LocalEulerAngles().y, 180, 1e-3);

    // On an object the path starts below it, so "Box" is left out here, unlike in
    // PrefabAsset::Find.
    Ref<SceneObject> lid = copy->Find("Lid");
    Holder& h = HolderOn(*copy);
    EXPECT_EQ(h.Label, "root");
    // References into the template must land on the matching parts of the copy: an object, a
    // component by its number, the entries of a list, and one that leads from a child back up to
    // the root.
    EXPECT_EQ(h.Target.Get(), lid);
    EXPECT_EQ(h.Peer.Get(), &HolderOn(*lid, 1));
    EXPECT_EQ(h.Targets[0].Get(), copy.Get());
    // The children keep the order of the file, Lid, Panel, Panel, so the second Panel is child 2.
    EXPECT_EQ(h.Targets[2].Get(), copy->Child(2));
    EXPECT_EQ(HolderOn(*lid, 1).Target.Get(), copy.Get());
    EXPECT_FALSE(HolderOn(*lid, 1).Enabled());
    EXPECT_FALSE(copy->IsDetached());

    // Created once the whole copy exists; the inactive lid's holders wait until it is shown.
    EXPECT_EQ(trace, (std::vector<std::string>{"created Box target=Lid children=3", "enabled Box"}));
    trace.clear();
    lid->SetActive(true);
    // The lid has two holders, hence two created lines. The second is disabled, so no enabled line
    // follows it, though its target is already set to the copied box.
    EXPECT_EQ(trace, (std::vector<std::string>{"created Lid target=none children=0", "enabled Lid",
                                               "created Lid target=Box children=0"}));
    // The template was left as it was.
    EXPECT_EQ(HolderOn(*box->Root()).Target.Get(), box->Find("Box/Lid"));
}

TEST_F(PrefabTest, AComponentInstantiatesItsObjectAndGivesTheCopysComponent) {
    auto box = LoadBox();
    Holder& original = HolderOn(*box->Find("Box/Lid"), 1);
    // Copies the whole lid, not just this component. The label lid1 shows that the second holder
    // of the copy comes back, matching the one passed in.
    Ref<Holder> copy = Instantiator::Instantiate(original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Label, "lid1");
    // Without a parent the copy becomes a root of the active scene.
    EXPECT_EQ(&copy->Object(), SceneManager::ActiveScene().Root(0));
    // Its target lies outside what was copied: it stays what it was.
    EXPECT_EQ(copy->Target.Get(), box->Root());
}

TEST_F(PrefabTest, APrefabMayHoldCopiesOfAnotherPrefab) {
    Write("Assets/Box.prefab", BoxPrefab);
    Write("Assets/Crate.prefab", R"({"objects":[{"name":"Crate","children":[
        {"prefab":"Assets/Box.prefab","name":"Inner","position":[1,0,0],
         "components":[{"type":"AssetTests.Holder","fields":{"Target":"Crate/Inner/Lid"}}]}],
      "components":[{"type":"AssetTests.Holder","fields":{"Peer":"Crate/Inner#1"}}]}]})");
    auto crate = AssetStore::LoadNow<PrefabAsset>("Assets/Crate.prefab");
    // The name in the child entry replaces the box's own, so paths in the crate go through Inner
    // and not Box.
    Ref<SceneObject> inner = crate->Find("Crate/Inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(HolderOn(*inner).Target.Get(), crate->Find("Crate/Inner/Lid"));  // the box's own, moved to the copy
    // Components listed beside "prefab" come after those the box brings along: holder 0 is the
    // box's, holder 1 the crate's. That is why the crate's root names it "Crate/Inner#1".
    EXPECT_EQ(HolderOn(*inner, 1).Target.Get(), crate->Find("Crate/Inner/Lid"));
    EXPECT_EQ(HolderOn(*crate->Root()).Peer.Get(), &HolderOn(*inner, 1));
}

TEST_F(PrefabTest, WrittenObjectsReadBackTheSame) {
    auto box = LoadBox();
    Json written = ObjectFile::Write(box->Roots());
    Write("Assets/Again.prefab", written.dump());
    auto again = AssetStore::LoadNow<PrefabAsset>("Assets/Again.prefab");
    // The text is compared with a second one made from its own reload, so the layout of BoxPrefab
    // does not matter. Something lost in the first write would be missing from both, which is why
    // single values are checked as well.
    EXPECT_EQ(ObjectFile::Write(again->Roots()).dump(), written.dump());
    EXPECT_EQ(written["objects"][0]["children"][1]["name"], "Panel");
    // The path needs its index again, or it could not tell the second Panel from the first.
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["Targets"][2], "Box/Panel[1]");
}

TEST_F(PrefabTest, BrokenFilesFailWithTheKeyAndWhereTheFaultIs) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"{\"objects\":[", "Could not load Assets/Bad.prefab: not readable as JSON at byte"},
        {R"({"objects":[{"name":"A"},{"name":"B"}]})", "a prefab holds exactly one top object, this one holds 2"},
        {R"({"objects":[{"name":"A","colour":1}]})", "objects[0]: unknown key \"colour\" (the keys are: name,"},
        {R"({"objects":[{"name":"A","layer":"Sky"}]})", "object A: unknown layer \"Sky\""},
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Game.Nope"}]}]}]})",
         "object A/B: unknown component type Game.Nope"},
        {R"({"objects":[{"name":"A","position":[0,"up",0]}]})", "object A: position[1]: expected a number"},
        {R"({"objects":[{"name":"A","components":[{"type":"AssetTests.Holder","fields":{"Target":"A/Nothing"}}]}]})",
         "object A, component AssetTests.Holder: field Target: there is no object at the path \"A/Nothing\""},
        {R"({"objects":[{"name":"A","components":[{"type":"AssetTests.Holder","fields":{"Peer":"A#3"}}]}]})",
         "field Peer: the object \"A\" has no component AssetTests.Holder number 3"},
        {R"({"objects":[{"name":"A","components":[{"type":"AssetTests.Holder","fields":{"Note":"Assets/../x.txt"}}]}]})",
         "field Note: The asset key \"Assets/../x.txt\" is refused: it has a \"..\" step"},
        {R"({"objects":[{"name":"A","components":[{"type":"AssetTests.Holder","fields":{"Note":"Assets/Gone.txt"}}]}]})",
         "Could not load Assets/Gone.txt (needed by Assets/Bad.prefab): no such asset"},
        {R"({"objects":[{"name":"A","components":[{"type":"AssetTests.Holder","fields":{"RowLayout":"Assets/Note.txt"}}]}]})",
         "field RowLayout: Assets/Note.txt is a text, not a AssetTests.Layout"},
        {R"({"objects":[{"name":"A","children":[{"prefab":"Assets/Bad.prefab"}]}]})",
         "Could not load Assets/Bad.prefab: it holds a copy of Assets/Bad.prefab, which holds it in turn"},
    };
    // This file has to exist, so that the RowLayout case fails over the kind of asset and not over
    // a missing one.
    Write("Assets/Note.txt", "hello");
    for (const auto& c : cases) {
        // Each case replaces the file under the same key, so a failed load must not be remembered:
        // the next one has to read the new text. In the last case the file names itself, which
        // must end in an error and not in endless loading.
        Write("Assets/Bad.prefab", c.file);
        try {
            AssetStore::LoadNow("Assets/Bad.prefab");
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const AssetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A chain of objects `levels` deep, the innermost optionally a copy of another prefab.
std::string Chain(int levels, const std::string& innermost = R"({"name":"Leaf"})") {
    std::string text;
    // The innermost object counts as a level, so levels - 1 objects are wrapped around it:
    // Chain(3) gives N, N, Leaf, and Chain(1) the innermost alone.
    for (int i = 1; i < levels; ++i) text += R"({"name":"N","children":[)";
    text += innermost;
    for (int i = 1; i < levels; ++i) text += "]}";
    return R"({"objects":[)" + text + "]}";
}

// Objects nested thousands deep would overflow the stack of every walk over the tree: the limit is refused with an
// error saying so, counting the levels a copied prefab brings along.
TEST_F(PrefabTest, ObjectsNestedBeyondTheLimitAreRefused) {
    // Exactly the limit is still allowed.
    Write("Assets/Deep.prefab", Chain(ObjectFile::MaxDepth));
    EXPECT_EQ(AssetStore::LoadNow<PrefabAsset>("Assets/Deep.prefab")->Find("N/N/N")->Name(), "N");

    struct Case {
        std::string File;
        const char* Message;
    };
    Write("Assets/Half.prefab", Chain(ObjectFile::MaxDepth / 2 + 1));
    // Chain(65) opens 2 + 64 * 2 + 1 = 131 arrays and objects, fewer than 256, so the limit on
    // objects refuses it; Chain(10000) meets the JSON limit first. In the third case 32 wrapping
    // objects and the 33 levels of Half make 65.
    const Case cases[] = {
        {Chain(ObjectFile::MaxDepth + 1), ": objects are nested more than 64 levels deep"},
        {Chain(10000), ": arrays and objects are nested more than 256 levels deep"},
        {Chain(ObjectFile::MaxDepth / 2 + 1, R"({"prefab":"Assets/Half.prefab"})"),
         "(Assets/Half.prefab): objects are nested more than 64 levels deep"},
    };
    for (const Case& c : cases) {
        Write("Assets/Bad.prefab", c.File);
        try {
            AssetStore::LoadNow("Assets/Bad.prefab");
            ADD_FAILURE() << "loaded";
        } catch (const AssetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
    // The copy that fits still loads.
    Write("Assets/Fits.prefab", Chain(ObjectFile::MaxDepth / 2, R"({"prefab":"Assets/Half.prefab"})"));
    // Here 31 wrapping objects and the 33 levels of Half make exactly 64.
    EXPECT_TRUE(AssetStore::LoadNow<PrefabAsset>("Assets/Fits.prefab")->Root());
}

TEST_F(PrefabTest, HandlesToATemplateReadEmptyOnceItsAssetIsGone) {
    auto box = LoadBox();
    Ref<Holder> templateHolder(&HolderOn(*box->Root()));
    Ref<SceneObject> lid(box->Find("Box/Lid"));
    Ref<SceneObject> copy = box->Instantiate();
    // Drops the only owner. The handles do not keep the template alive, and neither does the live
    // copy, which belongs to the scene and outlasts it.
    box.reset();
    EXPECT_FALSE(templateHolder);
    EXPECT_FALSE(lid);
    EXPECT_TRUE(copy);
}

TEST_F(PrefabTest, AnObjectWithAnUnregisteredComponentIsNotCopiedAtAll) {
    auto obj = SceneObject::Create("Loose");
    // The unregistered component sits on the child, so a copy made from the top down could already
    // have its root by the time the error turns up.
    SceneObject::Create("Child", obj)->AddComponent<AssetTests::Unregistered>();
    EXPECT_THROW(Instantiator::Instantiate(*obj), std::invalid_argument);
    // Only the original is left in the scene, with no half-made copy beside it.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1);
}

}  // namespace
