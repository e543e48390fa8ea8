// The game itself, started with a data folder that cannot hold saves: it says so in one line and ends with exit
// code 2 before anything runs, rather than failing at the first save.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

class DataFolderTest : public EngineTest {
protected:
    struct Run {
        int Code = -1;
        std::string Errors;
    };

    // Starts the game headless for one frame with this --data-dir.
    Run Start(const fs::path& folder) const {
        const fs::path errors = dataDir / "stderr.txt";
        const std::string command = std::string("'") + SHELFPACK_GAME_BINARY + "' --headless --frames 1 --data-dir '" +
                                    folder.string() + "' >/dev/null 2>'" + errors.string() + "'";
        const int status = std::system(command.c_str());
        Run run;
        run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        run.Errors = text.str();
        return run;
    }
};

TEST_F(DataFolderTest, AFolderThatCannotHoldTheDataEndsTheStartWithOneLine) {
    const fs::path file = dataDir / "a-file";
    std::ofstream(file) << "x";
    const fs::path readOnly = dataDir / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);

    struct Case {
        fs::path Folder;
        std::string Problem;
    };
    std::vector<Case> cases = {
        {file, "it is not a folder"},
        {file / "saves", "it cannot be made (Not a directory)"},
    };
    // Whoever may write everywhere can write there too; the check has nothing to say then.
    if (::geteuid() != 0) cases.push_back({readOnly / "saves", "it cannot be made (Permission denied)"});
    if (::geteuid() != 0) cases.push_back({readOnly, "nothing can be written in it (Permission denied)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder.string());
        const Run run = Start(c.Folder);
        EXPECT_EQ(run.Code, 2);
        EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
        EXPECT_THAT(run.Errors, StartsWith("ShelfPack: the data folder " + c.Folder.string() +
                                           " cannot hold the game's data: " + c.Problem + "\n"));
    }
    fs::permissions(readOnly, fs::perms::owner_all);

    // A folder that is not there yet is made, and the game runs.
    const Run fine = Start(dataDir / "new" / "folder");
    EXPECT_EQ(fine.Code, 0) << fine.Errors;
    EXPECT_TRUE(fs::is_directory(dataDir / "new" / "folder"));
}

}  // namespace
