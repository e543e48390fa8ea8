/*
 * Adapts a tween's own awaitable to a task by awaiting it in a coroutine.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Extensions/TweenExtensions.h"

namespace QuillfenTeamKo7 {

Engine::Task<void> TweenExtensions::ToTask(Engine::Tween tween, Engine::CancellationToken cancellationToken) {
    co_await tween.Await(cancellationToken);
}

}  // namespace QuillfenTeamKo7
