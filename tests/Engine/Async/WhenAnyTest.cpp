/*
 * Runs one table of races through each form of when-any and checks who wins, how the race ends and
 * what is logged. The racers are tasks of completion sources, so a case can finish them in a
 * chosen order, before or after the race starts. Each shape struct says which racer counts it
 * takes, builds the race, and turns its result back into the winner's index. RunCases does the
 * rest in the same way for all shapes.
 */
#include "Engine/Async/WhenAny.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Async/CompletionSource.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

enum class How { Pending, Succeed, Fail, Cancel };

struct Finish {
    int index;
    How how;
};

struct RaceCase {
    const char* name;
    std::vector<How> before;    // each racer's state when the race starts
    std::vector<Finish> after;  // what happens once it runs, in order
    int first;                  // the racer that decides the race
    TaskStatus status;          // of the race
    const char* logged;         // a loser's failure that must reach the log, or nullptr: nothing may be logged
};

// A failing winner passes its failure on to the race, so nothing is logged. A failing loser has
// nobody left to observe it, so its message must reach the log; a cancelled loser stays silent.
const RaceCase kCases[] = {
    {"the first to finish wins",
     {How::Pending, How::Pending, How::Pending},
     {{2, How::Succeed}, {0, How::Succeed}},
     2,
     TaskStatus::Succeeded,
     nullptr},
    {"the lowest index wins among finished racers",
     {How::Pending, How::Succeed, How::Succeed},
     {},
     1,
     TaskStatus::Succeeded,
     nullptr},
    {"a finished racer beats one that finishes later",
     {How::Pending, How::Pending, How::Succeed},
     {{0, How::Succeed}},
     2,
     TaskStatus::Succeeded,
     nullptr},
    {"a failing winner fails the race",
     {How::Pending, How::Pending},
     {{1, How::Fail}, {0, How::Succeed}},
     1,
     TaskStatus::Failed,
     nullptr},
    {"a cancelled winner cancels the race",
     {How::Pending, How::Pending},
     {{0, How::Cancel}, {1, How::Succeed}},
     0,
     TaskStatus::Cancelled,
     nullptr},
    {"an already failed racer of lowest index wins", {How::Fail, How::Succeed}, {}, 0, TaskStatus::Failed, nullptr},
    {"a loser failing later changes nothing",
     {How::Pending, How::Pending},
     {{0, How::Succeed}, {1, How::Fail}},
     0,
     TaskStatus::Succeeded,
     "racer 1 failed"},
    {"a loser already failed changes nothing",
     {How::Succeed, How::Fail},
     {},
     0,
     TaskStatus::Succeeded,
     "racer 1 failed"},
    {"a loser cancelled later changes nothing",
     {How::Pending, How::Pending},
     {{1, How::Succeed}, {0, How::Cancel}},
     1,
     TaskStatus::Succeeded,
     nullptr},
};

// Gives 10, 20 and 30 for racers 0 to 2: all different, and none equal to the 0 that stands in a
// losing racer's place.
int ValueOf(int index) { return 10 * (index + 1); }

void Apply(CompletionSource<int>& source, int index, How how) {
    switch (how) {
        case How::Pending:
            break;
        case How::Succeed:
            source.SetResult(ValueOf(index));
            break;
        case How::Fail:
            // The message carries the racer's index, which lets a check tell whose failure came
            // out.
            source.SetFailure(
                std::make_exception_ptr(std::runtime_error("racer " + std::to_string(index) + " failed")));
            break;
        case How::Cancel:
            source.SetCancelled();
            break;
    }
}

// Takes away the value but lets a failure or cancellation through, so a void racer ends in the
// same way as its source.
Task<void> Drop(Task<int> task) { co_await std::move(task); }
Task<std::string> AsText(Task<int> task) { co_return std::to_string(co_await std::move(task)); }
// co_await binds tighter than +, so the half is added to the awaited value: 30 becomes 30.5.
Task<double> AsHalf(Task<int> task) { co_return co_await std::move(task) + 0.5; }

// Each form of when-any, run over the same racers; Check reads the race's result back as the winner's index.
struct VoidVector {
    static bool Fits(size_t) { return true; }
    static Task<int> Race(std::vector<CompletionSource<int>>& s) {
        std::vector<Task<void>> tasks;
        for (auto& source : s) tasks.push_back(Drop(source.GetTask()));
        return WhenAny(std::move(tasks));
    }
    // Void racers have no value to compare, so the result is the index alone.
    static int Check(const int& index) { return index; }
};

struct ValueVector {
    static bool Fits(size_t) { return true; }
    static Task<std::pair<int, int>> Race(std::vector<CompletionSource<int>>& s) {
        std::vector<Task<int>> tasks;
        for (auto& source : s) tasks.push_back(source.GetTask());
        return WhenAny(std::move(tasks));
    }
    static int Check(const std::pair<int, int>& r) {
        // Index and value must belong to the same racer; index 2 has to come with 30.
        EXPECT_EQ(r.second, ValueOf(r.first));
        return r.first;
    }
};

// The valued task is racer 0 and the void one racer 1. The bool is true when the valued one won,
// and otherwise the int beside it is 0.
struct LeftRight {
    static bool Fits(size_t n) { return n == 2; }
    static Task<std::pair<bool, int>> Race(std::vector<CompletionSource<int>>& s) {
        return WhenAny(s[0].GetTask(), Drop(s[1].GetTask()));
    }
    static int Check(const std::pair<bool, int>& r) {
        EXPECT_EQ(r.second, r.first ? ValueOf(0) : 0);
        return r.first ? 0 : 1;
    }
};

struct DistinctTypes {
    static bool Fits(size_t n) { return n == 2 || n == 3; }
    // The number of racers is part of the result's type, so two and three racers need functions of
    // their own, and Check an overload for each.
    static auto RaceOfTwo(std::vector<CompletionSource<int>>& s) {
        return WhenAny(s[0].GetTask(), AsText(s[1].GetTask()));
    }
    static auto RaceOfThree(std::vector<CompletionSource<int>>& s) {
        return WhenAny(s[0].GetTask(), AsText(s[1].GetTask()), AsHalf(s[2].GetTask()));
    }
    static int Check(const std::tuple<int, int, std::string>& r) {
        auto [index, a, b] = r;
        // Every racer has its own place in the tuple after the index, and the losers' places must
        // hold default values, even if a loser had finished too.
        EXPECT_EQ(a, index == 0 ? ValueOf(0) : 0);
        EXPECT_EQ(b, index == 1 ? std::to_string(ValueOf(1)) : "");
        return index;
    }
    static int Check(const std::tuple<int, int, std::string, double>& r) {
        auto [index, a, b, c] = r;
        EXPECT_EQ(a, index == 0 ? ValueOf(0) : 0);
        EXPECT_EQ(b, index == 1 ? std::to_string(ValueOf(1)) : "");
        EXPECT_EQ(c, index == 2 ? ValueOf(2) + 0.5 : 0.0);
        return index;
    }
};

class WhenAnyTest : public EngineTest {
protected:
    // Shape is named explicitly for its Fits and Check, while the race function is an argument,
    // since DistinctTypes has two of them.
    template <class Shape, class MakeRace>
    void RunCases(MakeRace makeRace, size_t onlySize = 0) {
        for (const auto& c : kCases) {
            // An onlySize of 0 means no limit. DistinctTypes needs one: RaceOfThree reads s[2],
            // which a case with two racers does not have.
            if (!Shape::Fits(c.before.size()) || (onlySize && c.before.size() != onlySize)) continue;
            SCOPED_TRACE(c.name);
            log.Clear();
            // The sources stay alive to the end of the pass, because dropping an unfinished one
            // would cancel its racer and could change the outcome.
            std::vector<CompletionSource<int>> sources(c.before.size());
            // These finish before the race is made, so the race meets them already ended and has
            // to choose by index.
            for (size_t i = 0; i < sources.size(); ++i) Apply(sources[i], static_cast<int>(i), c.before[i]);
            auto race = makeRace(sources);
            for (const auto& f : c.after) {
                Apply(sources[f.index], f.index, f.how);
                // The race is decided inline, inside whatever finished its first racer.
                if (f.index == c.first) {
                    EXPECT_TRUE(race.IsDone());
                }
            }
            // Stops here on a wrong status, since the branches below read the result in the way
            // that status allows.
            ASSERT_EQ(race.Status(), c.status);
            if (c.status == TaskStatus::Succeeded) {
                EXPECT_EQ(Shape::Check(race.Result()), c.first);
            } else if (c.status == TaskStatus::Failed) {
                try {
                    race.Result();
                    // Reached only if Result returned without throwing.
                    ADD_FAILURE() << "no failure";
                } catch (const std::runtime_error& e) {
                    // The text proves that the failure is the winner's own, which the exception
                    // type alone would not show.
                    EXPECT_EQ(std::string(e.what()), "racer " + std::to_string(c.first) + " failed");
                }
            } else {
                race.Error();
            }
            if (c.logged) {
                // The race and its sources still exist here, so a loser's failure has to be
                // reported without waiting for them to be destroyed.
                EXPECT_TRUE(log.Contains(c.logged));
            } else {
                EXPECT_TRUE(log.Lines(LogLevel::Exception).empty());
            }
        }
    }
};

TEST_F(WhenAnyTest, OverVoidTasks) { RunCases<VoidVector>(VoidVector::Race); }
TEST_F(WhenAnyTest, OverTasksOfOneValueType) { RunCases<ValueVector>(ValueVector::Race); }
TEST_F(WhenAnyTest, OverAValuedAndAVoidTask) { RunCases<LeftRight>(LeftRight::Race); }
TEST_F(WhenAnyTest, OverTasksOfDifferentValueTypes) {
    // The size given must match the number of racers the function takes from the sources.
    RunCases<DistinctTypes>(DistinctTypes::RaceOfTwo, 2);
    RunCases<DistinctTypes>(DistinctTypes::RaceOfThree, 3);
}

TEST_F(WhenAnyTest, ARaceOfNoTasksFails) {
    Task<int> race = WhenAny(std::vector<Task<void>>{});
    // The call itself returns a task; the error is kept in it and comes out when the result is
    // read.
    EXPECT_THROW(race.Result(), std::invalid_argument);
}

}  // namespace
