#pragma once

// A private content folder per test, and the small component and data-asset types the asset tests load.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Assets/TextureAsset.h"
#include "Engine/Fields.h"
#include "Engine/SceneComponent.h"
#include "Support/EngineTest.h"

namespace AssetTests {

// One place of a row, as the shelf's row layouts hold them.
struct Place {
    Engine::Vector3 Position{0, 0, 0};
    Engine::Vector3 Size{0, 0, 0};
    template <class V>
    void VisitFields(V& v) {
        v("Position", Position);
        v("Size", Size);
    }
};

// A row layout: its places, and the layouts allowed behind it (which may list itself).
class Layout : public Engine::DataAsset {
public:
    std::vector<Place> Elements;
    std::vector<std::shared_ptr<Layout>> Candidates;
    // How many layouts it could reach through its candidates when it was told it was loaded.
    size_t CandidatesSeenLoaded = 0;
    void VisitFields(Engine::FieldVisitor& v) override {
        v.Field("Elements", Elements);
        v.Field("Candidates", Candidates);
    }
    void OnLoaded() override {
        for (auto& c : Candidates)
            if (c && !c->Elements.empty()) ++CandidatesSeenLoaded;
    }
};

enum class Mode : int { Off = 0, Slow = 1, Fast = 2 };

// A component with a field of every kind, which writes its callbacks into a trace.
class Holder : public Engine::SceneComponent {
public:
    int Count = 0;
    float Speed = 0;
    bool bFlag = false;
    std::string Label;
    Mode Kind = Mode::Off;
    Engine::Vector3 Offset{0, 0, 0};
    Engine::Quaternion Turn{1, 0, 0, 0};
    Engine::Color Tint;
    std::vector<int> Numbers;
    std::vector<Place> Places;
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Ref<Holder> Peer;
    std::vector<Engine::Ref<Engine::SceneObject>> Targets;
    std::shared_ptr<Layout> RowLayout;
    std::shared_ptr<Engine::TextAsset> Note;
    std::shared_ptr<Engine::TextureAsset> Picture;

    void VisitFields(Engine::FieldVisitor& v) override {
        v.Field("Count", Count);
        v.Field("Speed", Speed);
        v.Field("bFlag", bFlag);
        v.Field("Label", Label);
        v.Field("Kind", Kind);
        v.Field("Offset", Offset);
        v.Field("Turn", Turn);
        v.Field("Tint", Tint);
        v.Field("Numbers", Numbers);
        v.Field("Places", Places);
        v.Field("Target", Target);
        v.Field("Peer", Peer);
        v.Field("Targets", Targets);
        v.Field("RowLayout", RowLayout);
        v.Field("Note", Note);
        v.Field("Picture", Picture);
    }

    static inline std::vector<std::string>* Trace = nullptr;

protected:
    // What a created component can already see: its fields and the rest of its tree.
    void OnCreated() override {
        Write("created " + Object().Name() + " target=" + (Target ? Target->Name() : std::string("none")) +
              " children=" + std::to_string(Object().ChildCount()));
    }
    void OnEnabled() override { Write("enabled " + Object().Name()); }
    void OnDestroyed() override { Write("destroyed " + Object().Name()); }

private:
    void Write(const std::string& line) {
        if (Trace) Trace->push_back(line);
    }
};

// A component whose type is never registered.
class Unregistered : public Engine::SceneComponent {};

// Installs the engine and the types above (again: nothing changes).
void InstallTypes();

// A fresh content folder in the test's data folder.
class AssetTest : public EngineTest {
protected:
    void InstallLayers() override { InstallTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        assetsDir = dataDir / "Assets";
        std::filesystem::create_directories(assetsDir);
        Engine::Application::SetAssetsDirectory(assetsDir);
        Holder::Trace = &trace;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Holder::Trace = nullptr;
        Engine::Application::SetAssetsDirectory({});
    }

    // Writes a file of the content folder by its key.
    void Write(const std::string& key, const std::string& bytes) {
        std::filesystem::path file = Engine::AssetKeys::FileOf(key);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path assetsDir;
    std::vector<std::string> trace;
};

}  // namespace AssetTests
