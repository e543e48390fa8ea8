// A game killed while it saves keeps every record whole: a child process saves the player's progress, coins and
// a stored setting in a loop and is killed at a random point, many times over; afterwards each record holds the
// value it had before the save that was cut short or the value that save was writing, never anything else.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Engine/StoredSettings.h"
#include "SaveFilesTest.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

namespace {

using namespace Game::SaveData;
using Engine::StoredSettings;

class SaveKillTest : public SaveFilesTest {
protected:
    // The child: from `first` on, announces a value ("B n"), saves it in all three places, reports it done ("D n").
    [[noreturn]] static void SaveForever(int first, int out) {
        for (int n = first;; ++n) {
            Report(out, 'B', n);
            PlayerDataSaver::Instance().Data().Level = n;
            PlayerDataSaver::Instance().Save();
            CoinDataSaver::Instance().Data().Coin = n;
            CoinDataSaver::Instance().Save();
            StoredSettings::SetInt("start_count", n);
            StoredSettings::Save();
            Report(out, 'D', n);
        }
    }
    static void Report(int out, char what, int n) {
        char line[32];
        const int length = std::snprintf(line, sizeof(line), "%c %d\n", what, n);
        if (::write(out, line, static_cast<size_t>(length)) != length) ::_exit(3);
    }
};

TEST_F(SaveKillTest, EveryRecordHoldsTheOldOrTheNewValueAfterAKill) {
    std::mt19937 random(20261227);
    // The last value announced and the last one saved everywhere; every record starts out saved with it.
    int begun = 1000, done = 1000;
    PlayerDataSaver::Instance().Data().Level = done;
    PlayerDataSaver::Instance().Save();
    CoinDataSaver::Instance().Data().Coin = done;
    CoinDataSaver::Instance().Save();
    StoredSettings::SetInt("start_count", done);
    StoredSettings::Save();
    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE(kill);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(begun + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        // Let it save a random number of times, then kill it wherever it is.
        const int before = std::uniform_int_distribution<int>(0, 12)(random);
        FILE* reports = ::fdopen(pipeEnds[0], "r");
        ASSERT_NE(reports, nullptr);
        int reportedDone = 0;
        char what;
        int n;
        while (std::fscanf(reports, " %c %d", &what, &n) == 2) {
            (what == 'B' ? begun : done) = n;
            if (what == 'D' && ++reportedDone > before) break;
            if (what == 'B' && reportedDone == before && std::uniform_int_distribution<int>(0, 1)(random) == 0) break;
        }
        ::kill(child, SIGKILL);
        while (std::fscanf(reports, " %c %d", &what, &n) == 2) (what == 'B' ? begun : done) = n;
        std::fclose(reports);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        // A new run of the game reads what is on the disk.
        Restart();
        log.Clear();
        const int level = PlayerDataSaver::Instance().Data().Level;
        const int coins = CoinDataSaver::Instance().Data().Coin;
        const int starts = StoredSettings::GetInt("start_count", -1);
        for (int value : {level, coins, starts}) {
            EXPECT_TRUE(value == done || value == begun)
                << value << " after " << done << " saved, " << begun << " begun";
        }
        EXPECT_TRUE(log.Lines(Engine::LogLevel::Error).empty());
        if (HasFailure()) break;
        // The next child carries on after what was begun, as a player would after a restart.
    }
}

}  // namespace
