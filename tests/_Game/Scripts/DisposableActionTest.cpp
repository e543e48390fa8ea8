/*
 * Checks that a callback runs on the first Dispose only, even when it disposes its own action, and
 * that an empty one is accepted.
 */
#include "_Game/Scripts/DisposableAction.h"

#include <gtest/gtest.h>

namespace {

using Game::DisposableAction;

TEST(DisposableActionTest, RunsItsCallbackOnce) {
    int runs = 0;
    DisposableAction action([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    action.Dispose();
    action.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(DisposableActionTest, DisposingFromInsideTheCallbackDoesNotRepeatIt) {
    int runs = 0;
    DisposableAction* self = nullptr;
    DisposableAction action([&] {
        ++runs;
        // Would recurse without end if the action were marked as done only after its callback
        // returned.
        self->Dispose();
    });
    self = &action;
    action.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(DisposableActionTest, EmptyCallbackIsFine) {
    DisposableAction action(nullptr);
    EXPECT_NO_THROW(action.Dispose());
}

}  // namespace
