/*
 * Checks how cancellation travels from a source to its tokens, their callbacks and the sources
 * linked to it. Callbacks run inside Cancel itself, so the tests note what ran in a list or a flag
 * and compare it once Cancel has returned. A registration lasts only as long as the object
 * Register returns, which is why the tests keep those in named variables. Several tests take
 * sources or registrations away at awkward moments, even from within a callback.
 */
#include "Engine/Async/Cancellation.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One row of the test: how many parents to link, and the index of the one to cancel, which must be
// less than that number.
struct LinkCase {
    const char* name;
    int parents;
    int cancelled;  // which parent is cancelled
};

TEST(CancellationTest, ALinkedSourceIsCancelledInsideTheCancelOfAnyOfItsParents) {
    const LinkCase cases[] = {{"one parent", 1, 0}, {"first of three", 3, 0}, {"last of three", 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CancellationSource> parents(c.parents);
        std::vector<CancellationToken> tokens;
        for (auto& p : parents) tokens.push_back(p.Token());
        // Moved after linking: the link follows the source, not the place it was made in.
        CancellationSource made(tokens);
        CancellationSource child = std::move(made);
        std::vector<std::string> order;
        auto reg = child.Token().Register([&order] { order.push_back("child callback"); });
        parents[c.cancelled].Cancel();
        order.push_back("cancel returned");
        EXPECT_TRUE(child.IsCancellationRequested());
        // The order shows that the child was cancelled before the parent's Cancel returned, not at
        // some later time.
        EXPECT_EQ(order, (std::vector<std::string>{"child callback", "cancel returned"}));
    }
}

TEST(CancellationTest, ASourceLinkedToACancelledParentStartsCancelled) {
    CancellationSource parent;
    parent.Cancel();
    CancellationSource live;
    // The cancelled parent comes second, so looking at the first token alone would not be enough.
    CancellationSource child({live.Token(), parent.Token()});
    EXPECT_TRUE(child.IsCancellationRequested());
    bool ran = false;
    // On a token that is already cancelled the callback runs at once, inside Register.
    auto reg = child.Token().Register([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(CancellationTest, ADroppedOrReplacedLinkedSourceLeavesItsParents) {
    CancellationSource parent;
    std::optional<CancellationSource> dropped = CancellationSource::LinkedTo(parent.Token());
    // The token is taken while the source still exists, as the source cannot be asked once it is
    // gone.
    CancellationToken droppedToken = dropped->Token();
    dropped.reset();

    CancellationSource replaced = CancellationSource::LinkedTo(parent.Token());
    CancellationToken replacedToken = replaced.Token();
    // Assigning over a linked source has to undo its link just as destroying it does.
    replaced = CancellationSource();

    parent.Cancel();
    // Still registered, the parent would have cancelled them: their tokens keep their state alive.
    EXPECT_FALSE(droppedToken.IsCancellationRequested());
    EXPECT_FALSE(replacedToken.IsCancellationRequested());
}

TEST(CancellationTest, ACallbackMayDropTheSourceThatIsCancellingIt) {
    // As a state machine does when the cancel of one state starts the next.
    std::optional<CancellationSource> source(std::in_place);
    CancellationSource parent;
    std::optional<CancellationSource> linked = CancellationSource::LinkedTo(source->Token());
    // Both the source and the one linked to it are destroyed while Cancel is still running on the
    // first, so Cancel must not touch the source's own members once a callback has run.
    auto reg = source->Token().Register([&] {
        source.reset();
        linked.reset();
    });
    bool later = false;
    auto reg2 = parent.Token().Register([&later] { later = true; });
    source->Cancel();
    EXPECT_FALSE(source.has_value());
    // This parent is linked to neither of the two, so its callback stays quiet.
    EXPECT_FALSE(later);
}

TEST(CancellationTest, DroppedRegistrationsDoNotRunAndAFailingCallbackDoesNotStopTheOthers) {
    CancellationSource source;
    std::vector<int> ran;
    auto first = source.Token().Register([&ran] { ran.push_back(1); });
    auto failing = source.Token().Register([] { throw std::runtime_error("callback failed"); });
    {
        // The registration ends with this block, before the cancel, so 2 is never noted.
        auto dropped = source.Token().Register([&ran] { ran.push_back(2); });
    }
    auto last = source.Token().Register([&ran] { ran.push_back(3); });
    // The exception reaches the caller only after the remaining callbacks have run: 3 was
    // registered after the failing one and is still noted.
    EXPECT_THROW(source.Cancel(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // A second cancel runs nothing again, so the failing callback does not throw once more.
    EXPECT_NO_THROW(source.Cancel());
}

TEST(CancellationTest, ARegistrationDroppedByAnEarlierCallbackOfTheSameCancelDoesNotRun) {
    CancellationSource source;
    std::vector<int> ran;
    // Held by pointer so that the first callback can destroy it. It is made empty and filled
    // afterwards, which lets the callback that drops it be registered before it.
    auto later = std::make_unique<CancellationRegistration>();
    auto first = source.Token().Register([&] {
        ran.push_back(1);
        later.reset();  // its owner goes away while the cancel is under way
    });
    *later = source.Token().Register([&ran] { ran.push_back(2); });
    auto last = source.Token().Register([&ran] { ran.push_back(3); });
    source.Cancel();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(CancellationTest, TheEmptyTokenIsNeverCancelled) {
    CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCancelled());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    bool ran = false;
    auto reg = none.Register([&ran] { ran = true; });
    EXPECT_FALSE(reg.IsRegistered());
    // Linking to the empty token is allowed and gives an ordinary source, which can still be
    // cancelled on its own.
    CancellationSource linked = CancellationSource::LinkedTo(none);
    EXPECT_FALSE(linked.IsCancellationRequested());
    linked.Cancel();
    EXPECT_THROW(linked.Token().ThrowIfCancellationRequested(), CancelledError);
    EXPECT_FALSE(ran);
}

}  // namespace
