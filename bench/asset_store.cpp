// Cost of an item model: loading its prefab by key (cold: the file read and built; through a handle: including the
// frame that delivers it) and instantiating it on the shelf. Budgets: a cold load under 1 ms, an instance under
// 50 µs (a level builds up to 60 items in one frame). A prefab nested as deep as files may go loads in time
// proportional to its objects (the complexity fit of LoadNestedPrefab is O(N)).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Application.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Fields.h"
#include "Engine/Runtime.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"

namespace {

struct Place {
    Engine::Vector3 Position{0, 0, 0};
    Engine::Vector3 Size{0, 0, 0};
    template <class V>
    void VisitFields(V& v) {
        v("Position", Position);
        v("Size", Size);
    }
};

class RowLayout : public Engine::DataAsset {
public:
    std::vector<Place> Elements;
    std::vector<std::shared_ptr<RowLayout>> Candidates;
    void VisitFields(Engine::FieldVisitor& v) override {
        v.Field("Elements", Elements);
        v.Field("Candidates", Candidates);
    }
};

// Stands for the item, its model and its colliders: a few plain fields and references of each kind.
class Part : public Engine::SceneComponent {
public:
    int Width = 0;
    Engine::Color Tint;
    Engine::Vector3 Centre{0, 0, 0};
    Engine::Ref<Engine::SceneObject> Model;
    Engine::Ref<Part> Root;
    std::shared_ptr<RowLayout> Layout;
    void VisitFields(Engine::FieldVisitor& v) override {
        v.Field("Width", Width);
        v.Field("Tint", Tint);
        v.Field("Centre", Centre);
        v.Field("Model", Model);
        v.Field("Root", Root);
        v.Field("Layout", Layout);
    }
};

void RegisterTypes() {
    Engine::ComponentTypes::Add<Part>("Bench.Part");
    Engine::AssetTypes::Add<RowLayout>("Bench.RowLayout");
}
const Engine::RuntimeLayer s_layer{"Bench", &RegisterTypes};

const char* ItemPrefab = R"({"objects":[{"name":"Apple","layer":"Default","rotation":[0,180,0],"components":[
  {"type":"Bench.Part","fields":{"Width":30,"Model":"Apple/Model","Layout":"Assets/Bench/Row.asset"}}],
  "children":[
    {"name":"Model","children":[
      {"name":"Body","scale":[0.3,0.3,0.3],"components":[{"type":"Bench.Part","fields":{"Tint":"#E04030","Root":"Apple"}}]},
      {"name":"Stalk","position":[0,0.2,0],"components":[{"type":"Bench.Part","fields":{"Tint":"#406020","Root":"Apple"}}]}]},
    {"name":"Collider","components":[{"type":"Bench.Part","fields":{"Centre":[0,0.15,0],"Root":"Apple"}}]}]}]})";

const char* RowAsset = R"({"type":"Bench.RowLayout","fields":{
  "Elements":[{"Position":[-0.2,0,0],"Size":[0.3,0,0]},{"Position":[0.2,0,0],"Size":[0.3,0,0]}],
  "Candidates":["Assets/Bench/Row.asset"]}})";

struct Content {
    Content() {
        root = std::filesystem::temp_directory_path() / ("shelfpack-bench-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Bench");
        std::ofstream(root / "Bench" / "Apple.prefab") << ItemPrefab;
        std::ofstream(root / "Bench" / "Row.asset") << RowAsset;
        Engine::Runtime::Reset();
        Engine::Application::SetAssetsDirectory(root);
    }
    ~Content() {
        Engine::Runtime::Reset();
        Engine::Application::SetAssetsDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

constexpr const char* Key = "Assets/Bench/Apple.prefab";

void LoadPrefabNow(benchmark::State& state) {
    Content content;
    for (auto _ : state) {
        auto prefab = Engine::AssetStore::LoadNow<Engine::PrefabAsset>(Key);
        benchmark::DoNotOptimize(prefab.get());
    }  // let go each time: every load reads the file again
}

void LoadPrefabThroughAHandle(benchmark::State& state) {
    Content content;
    Engine::HeadlessDriver driver;
    for (auto _ : state) {
        Engine::AssetHandle handle = Engine::AssetStore::Load<Engine::PrefabAsset>(Key);
        driver.Step(1);
        benchmark::DoNotOptimize(handle.Result().get());
        handle.Release();
    }
}

void InstantiatePrefab(benchmark::State& state) {
    Content content;
    auto prefab = Engine::AssetStore::LoadNow<Engine::PrefabAsset>(Key);
    auto shelf = Engine::SceneObject::Create("Inventories");
    for (auto _ : state) {
        Engine::Ref<Engine::SceneObject> item = prefab->Instantiate(shelf);
        benchmark::DoNotOptimize(item.Get());
        item->DestroyImmediate();
    }
}

// A prefab `depth` objects deep, each with `width` children of its own beside the one that goes on down: reading
// it must cost in proportion to its objects, however the depth is spent.
void LoadNestedPrefab(benchmark::State& state) {
    Content content;
    const int depth = static_cast<int>(state.range(0));
    const int width = 4;
    std::string text;
    for (int d = 0; d < depth; ++d) {
        text += R"({"name":"Level","children":[)";
        for (int w = 0; w < width; ++w) text += R"({"name":"Side","components":[{"type":"Bench.Part"}]},)";
    }
    text += R"({"name":"Leaf"})";
    for (int d = 0; d < depth; ++d) text += "]}";
    std::ofstream(content.root / "Bench" / "Nested.prefab") << R"({"objects":[)" << text << "]}";
    for (auto _ : state) {
        auto prefab = Engine::AssetStore::LoadNow<Engine::PrefabAsset>("Assets/Bench/Nested.prefab");
        benchmark::DoNotOptimize(prefab.get());
    }
    state.SetComplexityN(depth * (width + 1));
}

}  // namespace

BENCHMARK(LoadPrefabNow)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadNestedPrefab)->RangeMultiplier(2)->Range(4, 63)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadPrefabThroughAHandle)->Unit(benchmark::kMicrosecond);
BENCHMARK(InstantiatePrefab)->Unit(benchmark::kMicrosecond);

// The layers the benchmarks run on are installed before the first one starts.
int main(int argc, char** argv) {
    Engine::Runtime::Install(s_layer);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
