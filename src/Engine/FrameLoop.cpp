#include "Engine/FrameLoop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Async/TaskScheduler.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {
namespace {

struct LoopState {
    std::function<void()> Render;
    std::function<void()> PhysicsHook;
    std::vector<Ref<SceneComponent>> StartQueue;
    std::vector<Ref<SceneObject>> DestroyQueue;
    double PhysicsAccumulator = 0;
    int PhysicsSteps = 0;
};

LoopState& L() {
    static LoopState s;
    return s;
}

}  // namespace

void FrameLoop::RunStarts() {
    auto& q = L().StartQueue;
    // Starting may create components that want to start too: walk until the queue stays empty.
    for (size_t i = 0; i < q.size(); ++i) {
        SceneComponent* c = q[i].Get();
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started || !c->IsActiveAndEnabled()) continue;
        c->_started = true;
        c->OnStarted();
    }
    q.clear();
}

void FrameLoop::RunComponents(ComponentCallback callback, void (*call)(SceneComponent*)) {
    // Only the components whose class overrides the callback, in registry order. One added during the walk is
    // appended and reached, but it has not started yet: its callbacks begin next frame. One destroyed during the
    // walk leaves a null slot.
    const auto& listed = ComponentRegistry::WithCallback(callback);
    for (size_t i = 0; i < listed.size(); ++i) {
        SceneComponent* c = listed[i];
        if (!c || !c->_started || !c->IsListedActiveAndEnabled()) continue;
        call(c);
    }
}

void FrameLoop::BeginPhase(int phase) {
    Time::s_phase = static_cast<FramePhase>(phase);
    Time::s_lastFrameOfPhase[phase] = Time::s_frameCount;
}

// Ends the life of the given objects' subtrees and frees them once their tasks have unwound.
void FrameLoop::DestroyObjects(const std::vector<SceneObject*>& objects) {
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    std::vector<SceneObject*> torn;
    for (SceneObject* obj : objects) {
        if (!obj || obj->IsDestroyed()) continue;
        obj->Teardown();
        torn.push_back(obj);
        graveyard.push_back(obj->DetachFromOwner());
    }
    // Cancel every destroy token in the torn-down subtrees, then let the cancelled waits unwind.
    std::vector<SceneObject*> stack(torn.begin(), torn.end());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Torn down already, so their handles read empty: walk the tree itself.
        for (const auto& child : o->_children) stack.push_back(child.get());
        o->_destroySource.Cancel();
    }
    TaskScheduler::SweepCancelled();
    graveyard.clear();
}

void FrameLoop::RunFrame(double unscaledDelta) {
    auto& l = L();
    // 1. Time
    double dt = std::clamp(unscaledDelta, 0.0, static_cast<double>(Time::MaxFrameTime));
    Time::s_frameCount += 1;
    Time::s_unscaledDeltaTime = static_cast<float>(dt);
    Time::s_deltaTime = static_cast<float>(dt * Time::s_timeScale);
    Time::s_gameTime += static_cast<double>(Time::s_deltaTime);
    Time::s_unscaledTime += dt;

    // 2. Input
    Input::BeginFrame();

    // 3. Start
    RunStarts();

    // 4. Physics steps
    l.PhysicsSteps = 0;
    l.PhysicsAccumulator += static_cast<double>(Time::s_deltaTime);
    const double step = Time::FixedStep;
    while (l.PhysicsAccumulator + 1e-9 >= step) {
        l.PhysicsAccumulator -= step;
        ++l.PhysicsSteps;
        Time::s_inPhysicsStep = true;
        BeginPhase(static_cast<int>(FramePhase::PhysicsStep));
        if (l.PhysicsHook) l.PhysicsHook();
        RunComponents(ComponentCallback::PhysicsStep, [](SceneComponent* c) { c->OnPhysicsStep(); });
        TaskScheduler::RunPhase(FramePhase::PhysicsStep);
        Time::s_inPhysicsStep = false;
    }
    if (l.PhysicsAccumulator < 0) l.PhysicsAccumulator = 0;

    // 5. Frame update. Components created during the physics steps start before their first update.
    RunStarts();
    BeginPhase(static_cast<int>(FramePhase::FrameUpdate));
    RunComponents(ComponentCallback::FrameUpdate, [](SceneComponent* c) { c->OnFrameUpdate(); });
    TaskScheduler::RunPhase(FramePhase::FrameUpdate);
    TweenRunner::Advance();
    BeginPhase(static_cast<int>(FramePhase::EndOfFrameUpdate));
    TaskScheduler::RunPhase(FramePhase::EndOfFrameUpdate);

    // 6. Late update
    BeginPhase(static_cast<int>(FramePhase::LateUpdate));
    RunComponents(ComponentCallback::LateFrameUpdate, [](SceneComponent* c) { c->OnLateFrameUpdate(); });
    TaskScheduler::RunPhase(FramePhase::LateUpdate);

    // 7. Render
    if (l.Render) l.Render();

    // 8. End of frame
    BeginPhase(static_cast<int>(FramePhase::EndOfFrame));
    TaskScheduler::RunPhase(FramePhase::EndOfFrame);

    // 9. Destroy, then a pending scene load
    while (!l.DestroyQueue.empty()) {
        auto queue = std::move(l.DestroyQueue);
        l.DestroyQueue.clear();
        std::vector<SceneObject*> objects;
        for (auto& r : queue)
            if (auto* o = r.Get()) objects.push_back(o);
        DestroyObjects(objects);
    }
    SceneManager::ApplyPendingLoad();
    ComponentRegistry::Compact();
}

void FrameLoop::SetRenderStep(std::function<void()> render) { L().Render = std::move(render); }
void FrameLoop::SetPhysicsStepHook(std::function<void()> hook) { L().PhysicsHook = std::move(hook); }

void FrameLoop::QueueStart(SceneComponent* component) {
    if (component->_startQueued) return;
    component->_startQueued = true;
    L().StartQueue.emplace_back(component);
}

void FrameLoop::QueueDestroy(SceneObject* object) { L().DestroyQueue.emplace_back(object); }

void FrameLoop::DestroyNow(SceneObject* object) { DestroyObjects({object}); }

int FrameLoop::PhysicsStepsLastFrame() { return L().PhysicsSteps; }

void FrameLoop::Reset() {
    auto& l = L();
    l.StartQueue.clear();
    l.DestroyQueue.clear();
    l.PhysicsAccumulator = 0;
    l.PhysicsSteps = 0;
}

}  // namespace Engine
