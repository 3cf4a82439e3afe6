// The replay check started where the game's data cannot be read: every box
// answers at once, and the check fails, naming the file, even though the
// replay's lines are still given.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/replay_launch.h"
#include "platform/headless/headless.h"
#include "platform/launch_options.h"
#include "records/journal_files.h"
#include "support/temp_workspace.h"

namespace {

const std::string Golden = QUILLORY_SOURCE_DIR "/tests/replays/short_game";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VerifyJournal, FailsWhenTheGamesDataCannotBeRead) {
    GameJournal journal;
    std::string why;
    ASSERT_TRUE(LoadJournalFile(Golden + ".qrec", &journal, &why)) << why;
    for (bool withData : {true, false}) {
        TempWorkspace ws;
        if (withData) ws.LinkDataSet();
        headless::Config config;
        config.boxesWaitForKeys = true;  // as a real box would, were it shown
        headless::Reset(config);
        LaunchOptions options;
        options.verifyReplay = true;
        SetLaunchOptions(options);
        std::string report;
        why.clear();
        testing::internal::CaptureStderr();
        const bool passed = VerifyJournal(journal, &report, &why);
        const std::string said = testing::internal::GetCapturedStderr();
        SetLaunchOptions(LaunchOptions{});
        EXPECT_EQ(passed, withData) << why;
        EXPECT_FALSE(report.empty());
        if (withData) {
            EXPECT_EQ(report, ReadText(Golden + ".expected"));
            EXPECT_TRUE(headless::MessageBoxes().empty());
            continue;
        }
        EXPECT_NE(why.find("could not be read"), std::string::npos) << why;
        EXPECT_NE(said.find("Error reading file: CLICK.WAV\n"), std::string::npos) << said;
        ASSERT_FALSE(headless::MessageBoxes().empty());
        for (const headless::ShownBox& box : headless::MessageBoxes())
            EXPECT_EQ(box.answer, IDOK) << box.caption;
    }
}

}  // namespace
