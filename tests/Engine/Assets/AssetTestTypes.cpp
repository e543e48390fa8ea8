/*
 * Enters the test component and the row layout in the engine's type tables through a runtime
 * layer, so that content can name them.
 */
#include "AssetTestSupport.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Runtime.h"

namespace AssetTests {
namespace {

void RegisterTypes() {
    Engine::ComponentTypes::Add<Holder>("AssetTests.Holder");
    Engine::AssetTypes::Add<Layout>("AssetTests.Layout");
}

const Engine::RuntimeLayer s_layer{"AssetTests", &RegisterTypes};

}  // namespace

void InstallTypes() { Engine::Runtime::Install(s_layer); }

}  // namespace AssetTests
