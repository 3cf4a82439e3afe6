// Writes the golden journals: each scenario played once more and the
// journal of its game kept beside the sources as <name>.qrec. Run by hand
// after a deliberate change of play, with the new clock starts in place:
//   test_replays --gtest_also_run_disabled_tests --gtest_filter='*GoldenJournals*'
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/user_files.h"
#include "replays/scenarios.h"

namespace {

namespace fs = std::filesystem;

TEST(GoldenJournals, DISABLED_KeepsTheJournalOfEveryScenario) {
    const fs::path folder = fs::path(QUILLORY_SOURCE_DIR) / "tests" / "replays";
    for (const Scenario& scenario : Scenarios()) {
        const fs::path target = folder / (std::string(scenario.name) + ".qrec");
        bool kept = false;
        RunScenario(scenario, [&](const TempWorkspace&) {
            const fs::path journal =
                fs::path(GameUserDirectory("XDG_STATE_HOME", ".local/state")) / "last.qrec";
            std::error_code error;
            kept = fs::copy_file(journal, target, fs::copy_options::overwrite_existing, error);
        });
        EXPECT_TRUE(kept) << scenario.name;
    }
}

}  // namespace
