/*
 * Keeps the list of installed layers and calls their hooks in install order, and drives frames
 * without a window. Installing a layer puts the engine's own in first, then runs the new layer's
 * RegisterTypes once, with IsRegistering true meanwhile.
 */
#include "Engine/Runtime.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/EngineLayer.h"
#include "Engine/FrameLoop.h"

namespace Engine {
namespace {

// The installed layers, bottom up; the engine's own is always the first.
std::vector<const RuntimeLayer*>& Installed() {
    // A function-local static is built on first use, so layers can be installed even during static
    // initialization.
    static std::vector<const RuntimeLayer*> layers;
    return layers;
}

const RuntimeLayer* FindLayer(std::string_view name) {
    for (const RuntimeLayer* layer : Installed())
        if (layer->Name == name) return layer;
    return nullptr;
}

bool s_registering = false;

void Add(const RuntimeLayer& layer) {
    if (layer.Name.empty()) throw std::invalid_argument("A runtime layer needs a name");
    if (const RuntimeLayer* known = FindLayer(layer.Name)) {
        // Layers are told apart by address: the same one again is ignored, another with the same
        // name is refused.
        if (known != &layer)
            throw std::invalid_argument("Two different runtime layers are called " + std::string(layer.Name));
        return;
    }
    // Listed before its types are registered, so installing the same layer again from inside
    // RegisterTypes simply returns.
    Installed().push_back(&layer);
    if (!layer.RegisterTypes) return;
    // Restores the earlier value on return and on a throw alike, so a nested install doesn't end
    // the outer one's registering state.
    struct Registering {
        bool Was = s_registering;
        Registering() { s_registering = true; }
        ~Registering() { s_registering = Was; }
    } registering;
    try {
        layer.RegisterTypes();
    } catch (...) {
        // Not installed: installing it again reports the fault again instead of passing over it.
        Installed().pop_back();
        throw;
    }
}

}  // namespace

void Runtime::Install() { Add(EngineLayer::Layer()); }

void Runtime::Install(const RuntimeLayer& layer) {
    Install();
    Add(layer);
}

bool Runtime::IsInstalled(std::string_view layerName) { return FindLayer(layerName) != nullptr; }

bool Runtime::IsRegistering() { return s_registering; }

// Layers stay installed; only their state is reset, the engine's first.
void Runtime::Reset() {
    // The engine's state exists whether or not anything was installed.
    EngineLayer::Layer().Reset();
    for (const RuntimeLayer* layer : Installed())
        if (layer != &EngineLayer::Layer() && layer->Reset) layer->Reset();
}

void Runtime::RunAfterFirstSceneLoaded() {
    for (const RuntimeLayer* layer : Installed())
        if (layer->AfterFirstSceneLoaded) layer->AfterFirstSceneLoaded();
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(_frameTime);
}

// The condition is checked after each frame, so one frame runs even if it already held. With
// maxFrames of 0 or less it returns false without asking.
bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        FrameLoop::RunFrame(_frameTime);
        if (done()) return true;
    }
    return false;
}

void HeadlessDriver::RunFor(double seconds) {
    double t = 0;
    // The slack prevents an extra frame from rounding: ten double steps of 0.1 add up to just
    // under 1.
    while (t + 1e-9 < seconds) {
        FrameLoop::RunFrame(_frameTime);
        t += _frameTime;
    }
}

}  // namespace Engine
