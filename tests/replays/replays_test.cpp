// The golden replays on the headless backend: each NAME.qrec in this
// directory replays to its NAME.expected, in both pixel layouts. With
// QUILLORY_REGENERATE_REPLAYS=1 the scripted games are recorded again and
// both files written anew (see README.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/user_files.h"
#include "replays/scenarios.h"
#include "support/recorded_session.h"

namespace {

namespace fs = std::filesystem;

// The check reads from here and Regenerate writes here, so a new golden file is picked up without
// being listed.
const fs::path kDirectory = fs::path(QUILLORY_SOURCE_DIR) / "tests" / "replays";

struct ScriptedGame {
    const char* name;
    std::function<void()> script;
};

const ScriptedGame kGames[] = {
    {"short_game", ScriptShortGame},
    {"closed_in_pause", ScriptClosedInPause},
};

// A file that can't be opened reads as empty, so a journal without its .expected file is compared
// with an empty report.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

TEST(GoldenReplays, EachReplaysToItsExpectedEnd) {
    TempWorkspace ws;
    ws.LinkDataSet();
    int journals = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kDirectory)) {
        if (entry.path().extension() != ".qrec") continue;
        ++journals;
        const std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
        const std::vector<std::uint8_t> expected =
            ReadBytes(fs::path(entry.path()).replace_extension(".expected"));
        // Both layouts are held to the same expected file, so the report must not depend on the
        // number of green bits.
        for (int greenBits : {6, 5}) {
            std::string report, why;
            EXPECT_TRUE(VerifyOnHeadless(bytes, &report, &why, greenBits)) << entry.path() << why;
            EXPECT_EQ(report, std::string(expected.begin(), expected.end()))
                << entry.path() << " in layout " << greenBits;
        }
    }
    // Without this, a directory holding no journals would pass.
    EXPECT_GE(journals, 1);
}

// Both checks come before the first write, so a recording that fails to verify leaves the old pair
// in place. A failed ASSERT leaves only this function, and the caller goes on to its next game.
// The name must hold no dot, as replace_extension would cut off what follows the last one.
void KeepGolden(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_FALSE(bytes.empty()) << name;
    std::string report, why;
    ASSERT_TRUE(VerifyOnHeadless(bytes, &report, &why)) << name << ": " << why;
    const fs::path base = kDirectory / name;
    WriteBytes(fs::path(base).replace_extension(".qrec"), bytes.data(), bytes.size());
    WriteBytes(fs::path(base).replace_extension(".expected"), report.data(), report.size());
}

// The short scripted games, then every scenario's game (the journal its run
// left as the last game).
TEST(GoldenReplays, Regenerate) {
    const char* asked = std::getenv("QUILLORY_REGENERATE_REPLAYS");
    // Any value other than exactly "1" skips the test too.
    if (!asked || std::string(asked) != "1")
        GTEST_SKIP() << "QUILLORY_REGENERATE_REPLAYS=1 regenerates";
    for (const ScriptedGame& game : kGames) {
        // A fresh workspace for each game keeps one recording's files out of the next.
        TempWorkspace ws;
        ws.LinkDataSet();
        KeepGolden(game.name, RecordSession(ws, game.script));
    }
    for (const Scenario& scenario : Scenarios()) {
        std::vector<std::uint8_t> bytes;
        const Outcome outcome = RunScenario(scenario, [&](const TempWorkspace&) {
            const fs::path journal =
                fs::path(GameUserDirectory("XDG_STATE_HOME", ".local/state")) / "last.qrec";
            // Copied into memory inside the callback, so the journal is written only after the
            // goal has been checked. If it can't be read, bytes stays empty and KeepGolden refuses
            // it.
            bytes = ReadBytes(journal);
        });
        // This ASSERT ends the whole test: scenarios before it keep their new files, those after
        // it are not recorded.
        ASSERT_TRUE(GoalReached(scenario, outcome)) << scenario.name;
        KeepGolden(scenario.name, bytes);
    }
}

}  // namespace
