/*
 * Runs loads frame by frame and checks when they finish, in what order they deliver, how they fail
 * and what keeps an asset alive. Load, LoadAll and LoadUnion return a handle at once and finish
 * when the test calls Step, while LoadNow gives the asset or throws inside the call. Copies of a
 * handle stand for one load, so a release through one shows in the others. A malformed key throws
 * at the call, whereas a missing or unreadable asset under Load turns the handle to Failed a frame
 * later.
 */
#include "Engine/Assets/AssetStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Async/Task.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

using namespace Engine;
using AssetTests::Holder;

namespace {

class AssetStoreTest : public AssetTests::AssetTest {
protected:
    // The files are chosen for their neighbours. Two texts share a folder so that folder loads
    // have an order to check, and readme.txt lies among the prefabs so that a load of prefabs has
    // something to pass over.
    void SetUp() override {
        AssetTest::SetUp();
        Write("Assets/_Game/Levels/Data/7.txt", R"({"Seed":7})");
        Write("Assets/_Game/Levels/Data/8.txt", R"({"Seed":8})");
        Write("Assets/_Game/Inventory/Prefabs/Apple.prefab", R"({"objects":[{"name":"Apple"}]})");
        Write("Assets/_Game/Inventory/Prefabs/Pear.prefab", R"({"objects":[{"name":"Pear"}]})");
        Write("Assets/_Game/Inventory/Prefabs/readme.txt", "not a prefab");
        Write("Assets/Resource/Localization/LocalizationText.tsv", "key\ten\n");
    }

    // Names of what a load delivered, in order.
    static std::vector<std::string> Names(const AssetHandle& handle) {
        // Reads the handle's own list instead of collecting from callbacks, so it also serves
        // loads that take no callback. A load that delivered nothing gives an empty list.
        std::vector<std::string> out;
        for (auto& a : handle.Assets()) out.push_back(a->Name());
        return out;
    }
};

// Waits for the load as a coroutine and notes the frame in which it went on. If the wait ends in
// an exception, the note is skipped and the caller's value stays as it was. The handle and token
// are taken by value because the coroutine outlives the call, but resumedFrame is a plain pointer,
// so its target must live until the task has ended.
Task<std::shared_ptr<Asset>> AwaitLoad(AssetHandle handle, CancellationToken token, int64_t* resumedFrame) {
    auto asset = co_await handle.Wait(token);
    *resumedFrame = Time::FrameCount();
    co_return asset;
}

TEST_F(AssetStoreTest, LoadsFinishInTheNextFrameNeverInsideTheCall) {
    struct Case {
        const char* name;
        // Takes the callback as a parameter so that every row can be started alike. Rows for a
        // single asset or a resource ignore it, so callbackFrames stays empty for them and the
        // frame check over it has nothing to compare.
        std::function<AssetHandle(AssetStore::OnEach)> start;
        std::vector<std::string> delivered;
    } cases[] = {
        {"one", [](auto) { return AssetStore::Load("Assets/_Game/Levels/Data/7.txt"); }, {"7"}},
        {"all under a file",
         [](auto each) { return AssetStore::LoadAll("Assets/_Game/Levels/Data/7.txt", each); },
         {"7"}},
        {"all under a folder",
         [](auto each) { return AssetStore::LoadAll("Assets/_Game/Levels/Data", each); },
         {"7", "8"}},
        {"union",
         [](auto each) {
             // 8 is asked for before 7, so the expected order 8, 7 shows that the keys' order
             // decides and not the order of the names.
             return AssetStore::LoadUnion({"Assets/_Game/Levels/Data/8.txt", "Assets/_Game/Levels/Data/7.txt"}, each);
         },
         {"8", "7"}},
        {"resource", [](auto) { return Resources::LoadAsync("Localization/LocalizationText"); }, {"LocalizationText"}},
        {"missing resource", [](auto) { return Resources::LoadAsync("Localization/Nothing"); }, {}},
    };
    for (const auto& c : cases) {
        std::vector<int64_t> callbackFrames;
        // All rows share one runtime and each Step moves the frame count on, so frames are
        // compared with the one in which the row began.
        int64_t started = Time::FrameCount();
        AssetHandle handle =
            c.start([&](const std::shared_ptr<Asset>&) { callbackFrames.push_back(Time::FrameCount()); });
        // Starts at -1 so that a waiter that never went on cannot pass the frame comparison below.
        int64_t resumed = -1;
        auto waiter = AwaitLoad(handle, {}, &resumed);
        EXPECT_FALSE(handle.IsDone()) << c.name;
        EXPECT_TRUE(callbackFrames.empty()) << c.name;
        EXPECT_FALSE(waiter.IsDone()) << c.name;
        Step();
        // The missing resource has to succeed as well, with nothing delivered. This differs from
        // AssetStore::Load, where a missing key is a failure.
        ASSERT_EQ(handle.Status(), AssetLoadStatus::Succeeded) << c.name << ": " << handle.ErrorMessage();
        EXPECT_EQ(Names(handle), c.delivered) << c.name;
        for (int64_t frame : callbackFrames) EXPECT_EQ(frame, started + 1) << c.name;
        ASSERT_TRUE(waiter.IsDone()) << c.name;
        EXPECT_EQ(resumed, started + 1) << c.name;
        EXPECT_EQ(waiter.Result(), handle.Result()) << c.name;
    }
}

TEST_F(AssetStoreTest, ACancelledTokenEndsTheWaitAtItsNextPollButNotTheLoad) {
    CancellationSource source;
    AssetHandle handle = AssetStore::Load("Assets/_Game/Levels/Data/7.txt");
    int64_t resumed = -1;
    auto waiter = AwaitLoad(handle, source.Token(), &resumed);
    source.Cancel();
    EXPECT_FALSE(waiter.IsDone());  // never inside the cancel call
    // One step ends the wait and also finishes the load. The token belongs to the waiter alone, so
    // the handle still reaches Succeeded and has its result.
    Step();
    ASSERT_TRUE(waiter.IsDone());
    EXPECT_EQ(waiter.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(handle.Status(), AssetLoadStatus::Succeeded);
    EXPECT_TRUE(handle.Result());

    // A token cancelled already ends the wait at once.
    auto late = AwaitLoad(AssetStore::Load("Assets/_Game/Levels/Data/8.txt"), source.Token(), &resumed);
    // No Step lies between the call and this check, so the task must already have ended when
    // AwaitLoad returned.
    EXPECT_EQ(late.Status(), TaskStatus::Cancelled);
}

TEST_F(AssetStoreTest, AUnionDeliversEveryAssetOnceInTheOrderOfItsKeys) {
    std::vector<std::string> delivered;
    // Pear comes first through its own key. The folder then adds only Apple, since Pear was
    // already delivered, and the second Pear key adds nothing. Plum does not exist, which puts its
    // key in MissingKeys without failing the load.
    AssetHandle handle = AssetStore::LoadUnion<PrefabAsset>(
        {"Assets/_Game/Inventory/Prefabs/Pear.prefab", "Assets/_Game/Inventory/Prefabs",
         "Assets/_Game/Inventory/Prefabs/Pear.prefab", "Assets/_Game/Inventory/Prefabs/Plum.prefab"},
        [&](const std::shared_ptr<PrefabAsset>& p) { delivered.push_back(p->Root()->Name()); });
    Step();
    ASSERT_EQ(handle.Status(), AssetLoadStatus::Succeeded) << handle.ErrorMessage();
    // The folder's text file is no prefab: passed over, not even read as one.
    EXPECT_EQ(delivered, (std::vector<std::string>{"Pear", "Apple"}));
    EXPECT_EQ(handle.MissingKeys(), (std::vector<std::string>{"Assets/_Game/Inventory/Prefabs/Plum.prefab"}));
}

TEST_F(AssetStoreTest, FailedLoadsNameTheKeyAndEndTheirWaits) {
    // The comma before the closing brace makes this invalid JSON.
    Write("Assets/Broken.prefab", R"({"objects":[{"name":"A",}]})");
    struct Case {
        const char* name;
        std::function<AssetHandle()> start;
        // Only a part of the expected message, looked for anywhere in the handle's error text. A
        // row may therefore stop after the key, as the union row does.
        const char* message;
    } cases[] = {
        {"missing", [] { return AssetStore::Load("Assets/_Game/Levels/Data/99.txt"); },
         "Could not load Assets/_Game/Levels/Data/99.txt: no such asset"},
        {"missing under one key", [] { return AssetStore::LoadAll("Assets/_Game/Levels/Gone"); },
         "Could not load Assets/_Game/Levels/Gone: no such asset"},
        {"folder as one", [] { return AssetStore::Load("Assets/_Game/Levels/Data"); },
         "Could not load Assets/_Game/Levels/Data: it is a folder"},
        {"bad JSON", [] { return AssetStore::Load("Assets/Broken.prefab"); },
         "Could not load Assets/Broken.prefab: not readable as JSON"},
        {"wrong kind", [] { return AssetStore::Load<PrefabAsset>("Assets/_Game/Levels/Data/7.txt"); },
         "Could not load Assets/_Game/Levels/Data/7.txt: it is a text, not a prefab"},
        {"bad asset in a union",
         [] {
             // An asset that cannot be read fails the whole union, unlike a key that is merely
             // missing beside others that were found.
             return AssetStore::LoadUnion({"Assets/_Game/Levels/Data/7.txt", "Assets/Broken.prefab"});
         },
         "Could not load Assets/Broken.prefab"},
        {"callback throws",
         [] {
             // What the callback throws must not escape from Step. It ends the load, and its text
             // becomes the handle's message, naming 7 because that file is delivered first.
             return AssetStore::LoadAll("Assets/_Game/Levels/Data", [](const std::shared_ptr<Asset>& a) {
                 throw std::runtime_error("no room for " + a->Name());
             });
         },
         "no room for 7"},
    };
    for (const auto& c : cases) {
        AssetHandle handle = c.start();
        int64_t resumed = -1;
        auto waiter = AwaitLoad(handle, {}, &resumed);
        Step();
        EXPECT_EQ(handle.Status(), AssetLoadStatus::Failed) << c.name;
        EXPECT_NE(handle.ErrorMessage().find(c.message), std::string::npos) << c.name << ": " << handle.ErrorMessage();
        ASSERT_TRUE(waiter.IsDone()) << c.name;
        // The failure is passed on to whoever waits, so a waiter is neither left hanging nor ended
        // as if it had been cancelled.
        EXPECT_EQ(waiter.Status(), TaskStatus::Failed) << c.name;
    }
    // What a failed load delivered before it failed stays with its handle until it is released.
    AssetHandle partial = AssetStore::LoadUnion({"Assets/_Game/Levels/Data/7.txt", "Assets/Broken.prefab"});
    Step();
    EXPECT_EQ(Names(partial), (std::vector<std::string>{"7"}));
}

TEST_F(AssetStoreTest, KeysThatCouldLeaveTheContentFolderAreRefusedAtTheCall) {
    EXPECT_THROW(AssetStore::Load("Assets/../Secret.txt"), AssetKeyError);
    // The first key is good, but one bad key is enough to refuse the whole call.
    EXPECT_THROW(AssetStore::LoadUnion({"Assets/_Game/Levels/Data/7.txt", "Assets/_Game/..\\x"}), AssetKeyError);
    EXPECT_THROW(AssetStore::LoadNow("/etc/passwd"), AssetKeyError);
    EXPECT_THROW(Resources::Load("../Secret"), AssetKeyError);
    // The refused calls must leave no load behind, not even for the good key of the union.
    EXPECT_EQ(AssetStore::LoadingCount(), 0);
}

TEST_F(AssetStoreTest, ReleasingFreesWhatNobodyElseHoldsWhileALiveObjectKeepsItsAssets) {
    Write("Assets/Label.txt", "Fresh!");
    Write("Assets/Sign.prefab", R"({"objects":[{"name":"Sign","components":[
        {"type":"AssetTests.Holder","fields":{"Note":"Assets/Label.txt"}}]}]})");
    AssetHandle handle = AssetStore::Load<PrefabAsset>("Assets/Sign.prefab");
    Step();
    // Weak pointers, so that the test's own variables do not keep alive what it expects to be
    // freed.
    std::weak_ptr<Asset> prefab = handle.Result();
    std::weak_ptr<Asset> label = AssetLoader::FindLive("Assets/Label.txt");
    Ref<SceneObject> sign = handle.ResultAs<PrefabAsset>()->Instantiate();

    // The handle was the last owner of the prefab, which therefore goes. The label stays because
    // the Holder on the sign still refers to it through Note.
    handle.Release();
    EXPECT_EQ(handle.Status(), AssetLoadStatus::Released);
    EXPECT_TRUE(prefab.expired());
    ASSERT_FALSE(label.expired());
    EXPECT_EQ(sign->GetComponent<Holder>()->Note->Text(), "Fresh!");
    handle.Release();  // twice is nothing

    // A frame is stepped before the label is looked at. By then the sign's Holder, the last to
    // hold the label, must be gone.
    sign->Destroy();
    Step();
    EXPECT_TRUE(label.expired());
}

TEST_F(AssetStoreTest, ReleasingARunningLoadStopsIt) {
    bool delivered = false;
    AssetHandle handle = AssetStore::LoadAll("Assets/_Game/Levels/Data", [&](auto&) { delivered = true; });
    int64_t resumed = -1;
    auto waiter = AwaitLoad(handle, {}, &resumed);
    // Released through a copy to show that copies do not own separate loads: the original handle
    // and the waiter both see the release.
    AssetHandle copy = handle;
    copy.Release();
    // One frame more than a load needs, so a late delivery would be noticed too.
    Step(2);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(handle.Status(), AssetLoadStatus::Released);
    // A release ends the wait as cancelled, while a load that goes wrong ends it as failed.
    EXPECT_EQ(waiter.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(AssetStore::LoadingCount(), 0);

    // A callback may release its own load: the rest is not delivered.
    std::vector<std::string> names;
    // Declared on its own so that the callback can capture it by reference. The callback runs only
    // in the Step below, when self already holds the handle it is to release.
    AssetHandle self;
    self = AssetStore::LoadAll("Assets/_Game/Levels/Data", [&](const std::shared_ptr<Asset>& a) {
        names.push_back(a->Name());
        self.Release();
    });
    Step();
    // 8 would come next in the folder, but the release made during the delivery of 7 keeps it
    // back.
    EXPECT_EQ(names, (std::vector<std::string>{"7"}));

    // A runtime reset stops what still runs, as a cancellation.
    AssetHandle pending = AssetStore::Load("Assets/_Game/Levels/Data/7.txt");
    Runtime::Reset();
    // The handle tells the two endings apart: a reset leaves it Failed with a message, while the
    // caller's own release above left it Released.
    EXPECT_EQ(pending.Status(), AssetLoadStatus::Failed);
    EXPECT_EQ(pending.ErrorMessage(), "The load of Assets/_Game/Levels/Data/7.txt was stopped");
    EXPECT_EQ(AssetStore::LoadingCount(), 0);
}

TEST_F(AssetStoreTest, OneKeyGivesOneSharedAssetWhileAnybodyHoldsIt) {
    AssetHandle a = AssetStore::Load("Assets/_Game/Levels/Data/7.txt");
    AssetHandle b = AssetStore::LoadAll("Assets/_Game/Levels/Data");
    Step();
    // Compares the pointers, not the contents. Both loads were running in the same frame and still
    // have to end up with one asset between them.
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(a.ResultAs<TextAsset>()->Text(), R"({"Seed":7})");
    // The resource path has neither folder nor extension, yet it leads to the same object as the
    // full key under Assets/Resource. Both temporary pointers live until the comparison is done,
    // so the asset cannot be freed in between.
    EXPECT_EQ(Resources::Load<TextAsset>("Localization/LocalizationText"),
              AssetStore::LoadNow("Assets/Resource/Localization/LocalizationText.tsv"));
}

TEST_F(AssetStoreTest, PicturesBecomeTexturesWithTheirPixels) {
    Image image(3, 2, Rgba8{10, 20, 30, 255});
    // The odd pixel sits in the last column and row of the 3 by 2 picture, so swapped axes would
    // show. Its half-transparent alpha has to come back unchanged as well.
    image.SetPixel(2, 1, Rgba8{255, 0, 0, 128});
    auto png = ImageFile::EncodePng(image);
    // Built from the byte range because PNG data contains zero bytes, at which a C string would
    // end.
    Write("Assets/_Game/Inventory/Thumbnails/Apple.png", std::string(png.begin(), png.end()));
    Write("Assets/_Game/Inventory/Thumbnails/Pear.png", "not a picture");

    auto apple = AssetStore::LoadNow<TextureAsset>("Assets/_Game/Inventory/Thumbnails/Apple.png");
    EXPECT_EQ(apple->Name(), "Apple");
    EXPECT_EQ(apple->Width(), 3);
    EXPECT_EQ(apple->Height(), 2);
    EXPECT_EQ(apple->GetTexture()->Pixels().Pixel(2, 1), (Rgba8{255, 0, 0, 128}));
    // Leads back from a bare texture to the key it was loaded from.
    EXPECT_EQ(TextureAsset::KeyOfTexture(*apple->GetTexture()), "Assets/_Game/Inventory/Thumbnails/Apple.png");
    try {
        AssetStore::LoadNow("Assets/_Game/Inventory/Thumbnails/Pear.png");
        ADD_FAILURE();
    } catch (const AssetLoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Could not load Assets/_Game/Inventory/Thumbnails/Pear.png: not a PNG or JPEG file");
    }
}

// What a file decoded to is kept once nobody holds its asset, but only while the file's bytes stay the same: a
// picture or a prefab written anew (here of the very same size) reads as what it is now.
TEST_F(AssetStoreTest, AFileWrittenAnewIsReadAsItIsNow) {
    const std::string picture = "Assets/_Game/Inventory/Thumbnails/Apple.png";
    for (const Rgba8 colour : {Rgba8{255, 0, 0, 255}, Rgba8{0, 0, 255, 255}}) {
        auto png = ImageFile::EncodePng(Image(2, 2, colour));
        Write(picture, std::string(png.begin(), png.end()));
        // The asset is held by a temporary only, so nobody holds it when the next round writes the
        // file. A pointer kept across rounds would keep the old asset alive, and the same key
        // would give that one again.
        EXPECT_EQ(AssetStore::LoadNow<TextureAsset>(picture)->GetTexture()->Pixels().Pixel(1, 1), colour);
    }
    const std::string prefab = "Assets/_Game/Inventory/Prefabs/Apple.prefab";
    // Each name has four letters, so the file size never changes and cannot give the rewrite away.
    // The last round goes back to the first text, which checks that a return to earlier bytes is
    // read correctly too.
    for (const char* name : {"Plum", "Kiwi", "Plum"}) {
        Write(prefab, std::string(R"({"objects":[{"name":")") + name + R"("}]})");
        EXPECT_EQ(AssetStore::LoadNow<PrefabAsset>(prefab)->Root()->Name(), name);
    }
}

}  // namespace

namespace {

// Keys cannot step out of the content folder, and neither can a link inside it: where a file really is decides.
TEST_F(AssetStoreTest, LinksInsideTheContentFolderStayInsideIt) {
    namespace fs = std::filesystem;
    const fs::path outside = dataDir / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "not content";
    Write("Assets/Levels/real.txt", "content");
    fs::create_symlink(outside / "secret.txt", assetsDir / "Levels" / "leak.txt");
    // Here a folder is the link. In Assets/Elsewhere/secret.txt the last step is an ordinary file,
    // so looking at the file alone would not show that the key leads outside.
    fs::create_directory_symlink(outside, assetsDir / "Elsewhere");
    fs::create_symlink(assetsDir / "Levels" / "real.txt", assetsDir / "Levels" / "alias.txt");
    fs::create_symlink("../Levels/real.txt", assetsDir / "Levels" / "relative.txt");

    for (const char* key : {"Assets/Levels/leak.txt", "Assets/Elsewhere/secret.txt"}) {
        SCOPED_TRACE(key);
        try {
            AssetStore::LoadNow(key);
            ADD_FAILURE() << "loaded";
        } catch (const AssetLoadError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Could not load ") + key + ": The asset key \"" + key +
                                                 "\" is refused: a link takes it out of the content folder");
        }
    }
    // Links as such are allowed: these two end inside the folder and give the text of real.txt.
    EXPECT_EQ(AssetStore::LoadNow<TextAsset>("Assets/Levels/alias.txt")->Text(), "content");
    EXPECT_EQ(AssetStore::LoadNow<TextAsset>("Assets/Levels/relative.txt")->Text(), "content");

    // A load of the whole folder fails on the link that leads out rather than handing over what it points at.
    std::vector<std::string> delivered;
    auto handle = AssetStore::LoadAll<TextAsset>(
        "Assets/Levels", [&](const std::shared_ptr<TextAsset>& a) { delivered.push_back(a->Text()); });
    Step(2);
    // Without this check the loop below would also pass when nothing at all was delivered.
    EXPECT_FALSE(delivered.empty());
    for (const std::string& text : delivered) EXPECT_NE(text, "not content");
}

// Where folders really are is kept from one load to the next, but the file itself is looked at each time: a file
// that became a link out of the folder since it was last loaded is refused.
TEST_F(AssetStoreTest, AFileThatBecameALinkOutIsRefusedOnItsNextLoad) {
    namespace fs = std::filesystem;
    const fs::path outside = dataDir / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "not content";
    Write("Assets/Levels/swap.txt", "content");
    // Loads the file once while it is still an ordinary one, so the second load comes after its
    // folder has already been visited. The result is not kept, so no live asset remains to answer
    // for the key later.
    EXPECT_EQ(AssetStore::LoadNow<TextAsset>("Assets/Levels/swap.txt")->Text(), "content");

    // The name has to be free first, because create_symlink fails where a file already exists.
    fs::remove(assetsDir / "Levels" / "swap.txt");
    fs::create_symlink(outside / "secret.txt", assetsDir / "Levels" / "swap.txt");
    EXPECT_THROW(AssetStore::LoadNow("Assets/Levels/swap.txt"), AssetLoadError);
}

}  // namespace
