// The four option numbers: reading the stored text and writing it back.
#include <gtest/gtest.h>

#include <string>

#include "app/hot_keys.h"
#include "platform/registry.h"
#include "platform/win_types.h"
#include "shared/options_state.h"
#include "shared/options_store.h"
#include "support/temp_workspace.h"
#include "support/two_runs.h"

namespace {

const char* const StoredValue = "config/Ostrevane/Quillory/Options";

void ClearOptions() {
    MusicOff = SoundEffectsOff = SlowGraphics = 0;
    HighestLevel = 0;
}

TEST(Options, StoredTextIsParsedAsFarAsItHoldsNumbers) {
    struct Case {
        const char* stored;
        int music, effects, slow, level;
    };
    const Case cases[] = {
        {"1 255 0 4", 1, 255, 0, 4},
        {"0 0 255 12", 0, 0, 255, 12},
        {"1 255 0", 1, 255, 0, 0},  // three numbers: level stays 0
        {"", 0, 0, 0, 0},
        {"abc 1 1 1", 0, 0, 0, 0},
        {"1 x 255 3", 1, 0, 0, 0},  // parsing stops at the first non-number
        {"256 0 0 0", 0, 0, 0, 0},  // low 8 bits: music allowed
        {"257 0 0 0", 1, 0, 0, 0},
        {"-1 511 0 -3", 1, 255, 0, -3},  // any set low byte counts as set
        {"  7\t8\n9 10 trailing", 1, 255, 255, 10},
        {"1 1 1 99999999999999999999", 1, 255, 255, 2147483647},
        {"1 25", 1, 255, 0, 0},
        {"2 512 767 5", 1, 0, 255, 5},
    };
    for (const Case& c : cases) {
        TempWorkspace ws;
        ws.WriteFile(StoredValue, c.stored);
        ClearOptions();
        LoadOptions();
        EXPECT_EQ(MusicOff, c.music) << c.stored;
        EXPECT_EQ(SoundEffectsOff, c.effects) << c.stored;
        EXPECT_EQ(SlowGraphics, c.slow) << c.stored;
        EXPECT_EQ(HighestLevel, c.level) << c.stored;
    }
}

// F2 and F9 flip a flag by complement: loaded from a damaged text, a flag
// must still reach "off" with one press and "on" with the next.
TEST(Options, ADamagedFlagCanStillBeSwitchedBothWays) {
    TempWorkspace ws;
    ws.WriteFile(StoredValue, "1 25 7 0");
    ClearOptions();
    LoadOptions();
    for (const char* expected : {"1 0 0 0", "1 255 255 0"}) {
        HandleHotKey(VK_F9);
        HandleHotKey(VK_F2);
        EXPECT_EQ(ws.ReadFile(StoredValue), expected);
    }
}

TEST(Options, FirstRunHasAllZeroAndTheFirstSaveCreatesTheValue) {
    TempWorkspace ws;
    ClearOptions();
    LoadOptions();
    EXPECT_EQ(MusicOff + SoundEffectsOff + SlowGraphics + HighestLevel, 0);
    EXPECT_FALSE(ws.Exists(StoredValue));
    SoundEffectsOff = 255;
    SaveOptions();
    EXPECT_EQ(ws.ReadFile(StoredValue), "0 255 0 0");
    MusicOff = 1;
    SlowGraphics = 255;
    HighestLevel = 4;
    SaveOptions();
    EXPECT_EQ(ws.ReadFile(StoredValue), "1 255 255 4");
    ClearOptions();
    LoadOptions();
    EXPECT_EQ(HighestLevel, 4);
    EXPECT_EQ(SoundEffectsOff, 255);
}

TEST(Options, ASaveThatFailsHalfWayKeepsTheOldValue) {
    TempWorkspace ws;
    ClearOptions();
    HighestLevel = 3;
    SaveOptions();
    HighestLevel = 12345;
    MusicOff = 1;
    SetRegistryWriteFault(4);
    SaveOptions();
    SetRegistryWriteFault(-1);
    EXPECT_EQ(ws.ReadFile(StoredValue), "0 0 0 3");
}

TEST(Options, AnOverlongStoredValueLeavesAllZero) {
    TempWorkspace ws;
    ws.WriteFile(StoredValue, "1 255 255 7" + std::string(200, ' '));
    ClearOptions();
    LoadOptions();
    EXPECT_EQ(MusicOff + SoundEffectsOff + SlowGraphics + HighestLevel, 0);
}

// The ignored text is not lost: the first save keeps it as Options.damaged
// (replacing an older one) and says so; later saves leave that copy alone.
TEST(Options, AnOverlongStoredValueIsKeptAsideBeforeTheFirstSave) {
    TempWorkspace ws;
    const std::string damaged = std::string(StoredValue) + ".damaged";
    const std::string stored = "0 0 0 42" + std::string(80, ' ');
    ws.WriteFile(StoredValue, stored);
    ws.WriteFile(damaged, "an older one");
    ClearOptions();
    LoadOptions();
    testing::internal::CaptureStderr();
    HandleHotKey(VK_F9);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("Options.damaged"), std::string::npos) << told;
    EXPECT_EQ(ws.ReadFile(damaged), stored);
    EXPECT_EQ(ws.ReadFile(StoredValue), "0 255 0 0");
    testing::internal::CaptureStderr();
    HandleHotKey(VK_F9);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ws.ReadFile(damaged), stored);
}

// Another run saved since this one read the options: its change stays,
// the highest level is the higher one, and this run's own change is saved.
TEST(Options, ASaveKeepsWhatAnotherRunSavedMeanwhile) {
    struct Case {
        const char* what;
        const char* meanwhile;
        int key;
        const char* saved;
    };
    const Case cases[] = {
        {"the other run won levels", "0 0 0 7", VK_F9, "0 255 0 7"},
        {"the other run switched the music off", "1 0 0 3", VK_F9, "1 255 0 3"},
        {"the other run switched the effects off", "0 255 0 3", VK_F2, "0 255 255 3"},
        {"the other run stored a lower level", "0 0 0 1", VK_F2, "0 0 255 3"},
    };
    for (const Case& c : cases) {
        TempWorkspace ws;
        ws.WriteFile(StoredValue, "0 0 0 3");
        ClearOptions();
        LoadOptions();
        ws.WriteFile(StoredValue, c.meanwhile);
        HandleHotKey(c.key);
        EXPECT_EQ(ws.ReadFile(StoredValue), c.saved) << c.what;
    }
}

// Two runs saving at the same moment: one won a level, the other switched
// the effects off while the first held the options between reading and writing.
TEST(Options, TwoRunsSavingAtOnceKeepBothChanges) {
    TempWorkspace ws;
    ws.WriteFile(StoredValue, "1 0 0 3");
    ClearOptions();
    LoadOptions();
    ASSERT_TRUE(RunTwoSavesAtOnce(
        [] {
            HighestLevel = 9;
            SaveOptions();
        },
        "/Options", [] { HandleHotKey(VK_F9); }));
    EXPECT_EQ(ws.ReadFile(StoredValue), "1 255 0 9");
}

}  // namespace
