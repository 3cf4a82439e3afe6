// The status strip is drawn again only when a frame would draw it otherwise
// than the buffers hold it, and what the screen shows never differs from a
// strip drawn every frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "game/hud_band.h"
#include "game/playfield.h"
#include "game/viewer.h"
#include "platform/headless/headless.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "support/frame_driver.h"
#include "support/game_world.h"
#include "support/level_bot.h"

namespace {

constexpr HudNumbers kNumbers{{1, 1, 0, 3}};
constexpr std::int32_t kNoMonster = 1000;

TEST(HudBand, DueOnlyWhenWhatItShowsMayHaveChanged) {
    enum Change {
        Nothing,
        Number,
        SkippedFrame,
        PushInBand,
        PushBelow,
        MonsterInBand,
        FieldInBand,
        FieldBelow,
        Forgotten
    };
    const struct {
        Change change;
        bool due, dueAfter;
    } table[] = {
        {Nothing, false, false},    {Number, true, false},      {SkippedFrame, true, false},
        {PushInBand, true, true},   {PushBelow, false, false},  {MonsterInBand, true, true},
        {FieldInBand, true, false}, {FieldBelow, false, false}, {Forgotten, true, false},
    };
    for (const auto& c : table) {
        GameWorld world;
        DirtyRects->Clear();
        EXPECT_TRUE(HudBandDue(1, kNumbers, kNoMonster)) << "the first frame draws it";
        ASSERT_FALSE(HudBandDue(2, kNumbers, kNoMonster));
        HudNumbers numbers = kNumbers;
        std::int32_t frame = 3, monsterRow = kNoMonster;
        switch (c.change) {
        case Number: numbers.values[2] = 10; break;
        case SkippedFrame: frame = 4; break;
        case PushInBand: PushDirty(100, 21, 110, 40); break;
        case PushBelow: PushDirty(100, 22, 110, 40); break;
        case MonsterInBand: monsterRow = HudBandHeight - 1; break;
        case FieldInBand: WritePixel(LivePlayfield, 639, 21, 0x1234); break;
        case FieldBelow: WritePixel(LivePlayfield, 639, 22, 0x1234); break;
        case Forgotten: ForgetHudBand(); break;
        case Nothing: break;
        }
        EXPECT_EQ(HudBandDue(frame, numbers, monsterRow), c.due) << c.change;
        DirtyRects->Clear();
        // A guest in the strip's rows is wiped by the next frame's strip.
        EXPECT_EQ(HudBandDue(frame + 1, numbers, kNoMonster), c.dueAfter) << c.change;
    }
}

// A 64-bit fingerprint of what the screen shows.
std::uint64_t ShownPrint() {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::uint16_t pixel : headless::VisiblePixels()) hash = (hash ^ pixel) * 0x100000001B3ull;
    return hash;
}

// What the screen shows after each frame of a level played by the bot from
// a fixed seed into the viewer and on, the strip drawn every frame or not.
std::vector<std::uint64_t> PlayedLevel(bool stripEveryFrame) {
    HeadlessDisplay display;
    if (!CopyDataSet(display.Workspace())) return {};
    SeedRandom(2024);
    HighestLevel = 0;
    StartNewGame();
    std::vector<std::uint64_t> shown;
    Bot bot;
    for (int frame = 0; frame < 4000 && ScreenHandler == &GameFrame && !ViewerActive; ++frame) {
        bot.Keys();
        if (stripEveryFrame) ForgetHudBand();
        RunFrame();
        shown.push_back(ShownPrint());
    }
    LetAll();
    ReleaseGame();
    return shown;
}

TEST(HudBand, TheScreenIsTheSameAsWithTheStripDrawnEveryFrame) {
    const std::vector<std::uint64_t> kept = PlayedLevel(false);
    if (kept.empty()) GTEST_SKIP() << "the data set has not been built";
    const std::vector<std::uint64_t> drawn = PlayedLevel(true);
    ASSERT_EQ(kept.size(), drawn.size());
    EXPECT_GT(kept.size(), 500u);
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], drawn[i]) << "frame " << i + 1;
}

}  // namespace
