// The four option numbers: reading the stored text and writing it back.
#include <gtest/gtest.h>

#include <string>

#include "app/hot_keys.h"
#include "app/options.h"
#include "platform/registry.h"
#include "platform/win_types.h"
#include "support/temp_workspace.h"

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
        {"1 255 0", 1, 255, 0, 0},          // three numbers: level stays 0
        {"", 0, 0, 0, 0},
        {"abc 1 1 1", 0, 0, 0, 0},
        {"1 x 255 3", 1, 0, 0, 0},          // parsing stops at the first non-number
        {"256 0 0 0", 0, 0, 0, 0},          // low 8 bits: music allowed
        {"257 0 0 0", 1, 0, 0, 0},
        {"-1 511 0 -3", 1, 255, 0, -3},    // any set low byte counts as set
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

}  // namespace
