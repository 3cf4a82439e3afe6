/*
 * Plays the game without a real screen, frame by frame, and checks the global state and the
 * visible pixels after each step. Most tests build a GameSession, set globals or tap keys, and let
 * RunFrame carry the game on; ScreenHandler then tells which screen is in charge. As that state is
 * global, a game must be ended while its display still exists. SwitchAwayAndBack stands in for the
 * window procedure when surfaces are lost, while the last test sends timed events through the real
 * message loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/main_loop.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "game/hud.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/viewer.h"
#include "platform/poll_pacing.h"
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "support/display_fixture.h"
#include "support/frame_driver.h"
#include "support/game_world.h"
#include "support/pix_fixture.h"

namespace {

// Virtual key codes of letters are their ASCII capitals, and the Windows headers give them no VK_
// name.
constexpr int kKeyP = 0x50;

// A game started as the start screen starts it, on a display of its own.
class GameSession {
public:
    // The fixed seed makes monsters and viewer drift repeat from run to run. HighestLevel is
    // global and may still hold an earlier test's value. The display exists before the body runs,
    // so StartNewGame can draw on it.
    explicit GameSession(int greenBits = 6) : display_(greenBits) {
        SeedRandom(1);
        HighestLevel = 0;
        StartNewGame();
    }
    // Ends a game still running, so that nothing outlives the display.
    ~GameSession() {
        // Keys still held would otherwise act in the last frame and in the next test.
        LetAll();
        // The game is ended by a frame of its own, which frees its surfaces. The viewer is
        // switched off and GameFrame put back as handler, since the test may have stopped in the
        // viewer or in the pause.
        if (GameInProgress) {
            ViewerActive = 0;
            GameOverPending = 1;
            ScreenHandler = GameFrame;
            RunFrame();
        }
        // Done last because the frame above may have made the picture. Deleting null does nothing,
        // so tests that have already left the game-over screen pass here too.
        delete GameOverPicture;
        GameOverPicture = nullptr;
    }
    const TempWorkspace& Workspace() const { return display_.Workspace(); }

private:
    // Members are destroyed after the destructor's body, so the final frame still has its display.
    HeadlessDisplay display_;
};

void WinLevel() {
    // 230400 is 75 percent of the 640 x 480 = 307200 pixels, enough to win; the frame that follows
    // notices it.
    ClaimedPixels = 230400;
    RunFrame();
}

// What the surfaces lost while the application was switched away.
enum class Loss { None, Screen, All };

// A while away, then what the window procedure does on coming back: the
// two screen surfaces restored, then the game's restore handler.
void SwitchAwayAndBack(Loss loss) {
    // Five seconds are 200 frame periods, so a backlog of frames would show clearly afterwards.
    headless::AdvanceClock(5000);
    if (loss == Loss::Screen) LoseScreenSurfaces();
    if (loss == Loss::All) LoseAllSurfaces();
    PrimarySurface->Restore();
    BackBuffer->Restore();
    GameRestoreHandler();
}

// Copies Width times Height pixels as one block, row after row.
std::vector<std::uint16_t> PixelsOf(const IDirectDrawSurface* surface) {
    return std::vector<std::uint16_t>(surface->Pixels(),
                                      surface->Pixels() + surface->Width() * surface->Height());
}

// Memory given back after a loss holds this until something is drawn.
constexpr std::uint16_t kUndefinedPixel = 0xF81F;

int CountVisible(std::uint16_t value) {
    const std::vector<std::uint16_t> shown = headless::VisiblePixels();
    return static_cast<int>(std::count(shown.begin(), shown.end(), value));
}

}  // namespace

TEST(GameFrame, StartingAGameSetsUpLevelOne) {
    GameSession game;
    EXPECT_EQ(ScreenHandler, &GameFrame);
    EXPECT_EQ(RestoreHandler, &GameRestoreHandler);
    EXPECT_EQ(LevelIndex, 0);
    EXPECT_EQ(PlayerState.lives, 3);
    EXPECT_EQ(PlayerState.score, 0);
    EXPECT_EQ(BouncerCount, 1);
    EXPECT_EQ(SnakeCount, 0);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_EQ(Viewer.zoom, 2);
    // Both velocities start negative and reach at most twice the zoom, so -4 at zoom 2.
    EXPECT_TRUE(Viewer.velocityX < 0 && Viewer.velocityX >= -4 && Viewer.velocityY < 0 &&
                Viewer.velocityY >= -4);
    EXPECT_NE(DirtyRects, nullptr);
    EXPECT_EQ(headless::VisiblePixel(0, 0), MarkWall);
    EXPECT_EQ(headless::VisiblePixel(100, 100), MarkFree);
}

TEST(GameFrame, FramesArePacedAt25Milliseconds) {
    GameSession game;
    // 24 ms is too early and 25 ms is just due; even after 1000 ms one call runs one frame, not
    // forty.
    const struct {
        std::uint32_t since;
        int runs;
    } table[] = {{24, 0}, {25, 1}, {0, 0}, {1000, 1}};
    for (const auto& c : table) {
        const std::int32_t before = FrameCounter;
        // The last frame time is moved back and the clock left alone, so each row sets its own
        // delay.
        LastFrameTime = headless::Now() - c.since;
        EndPollStreak();
        GameFrame();
        EXPECT_EQ(FrameCounter - before, c.runs) << c.since;
    }
}

// A late frame moves the frame time on by one period only, so the next
// frames come sooner and the pace holds; a frame 100 ms late or more
// starts afresh from now, so a stall brings no burst of frames.
TEST(GameFrame, ALateFrameKeepsThePaceAndAStallRestartsIt) {
    GameSession game;
    // At 50 ms the time moves by 25, so the next frame is due at once. 124 ms is 99 ms late and
    // still keeps the pace; 125 ms is 100 ms late and jumps to now.
    const struct {
        std::uint32_t since, advance;
    } table[] = {{25, 25}, {26, 25}, {49, 25}, {50, 25}, {124, 25}, {125, 125}, {1000, 1000}};
    for (const auto& c : table) {
        const std::uint32_t last = headless::Now() - c.since;
        LastFrameTime = last;
        EndPollStreak();
        GameFrame();
        EXPECT_EQ(LastFrameTime - last, c.advance) << c.since;
    }
}

TEST(GameFrame, AFrameDrawsTheMonstersAndTheStrip) {
    // Five and six green bits give two pixel formats, and the marks must be recognised in both.
    for (int greenBits : {5, 6}) {
        GameSession game(greenBits);
        RunFrames(18);
        // Frame 19 draws the state the previous frame left, at full size.
        const int bx = Bouncers[0].x, by = Bouncers[0].y;
        // Probes 20 pixels from the monster's centre, across towards the middle of the screen.
        const int side = bx < 320 ? 20 : -20;
        RunFrame();
        EXPECT_EQ(FrameCounter, 19);
        EXPECT_EQ(headless::VisiblePixel(PlayerState.x, PlayerState.y), 0);
        EXPECT_NE(headless::VisiblePixel(bx + side, by + side), MarkFree);
        EXPECT_NE(headless::VisiblePixel(bx, by), MarkFree);
        // The next frame wipes it and draws the sprite one pixel small.
        RunFrame();
        EXPECT_EQ(headless::VisiblePixel(bx + side, by + side), MarkFree);
    }
}

TEST(GameFrame, AWonLevelOpensTheViewer) {
    GameSession game;
    // RunFrame must come after the claim is set: the win is found inside a frame.
    WinLevel();
    EXPECT_TRUE(ViewerActive);
    ASSERT_NE(LevelPictureSurface, nullptr);
    EXPECT_EQ(ScreenHandler, &GameFrame);
    // The view at zoom 2 around (400, 300) starts at picture pixel (200, 150).
    DrawView(2, 400, 300);
    // The picture measures 800 x 600, so zoom 2 shows 400 x 300 of it on 640 x 480. Screen pixel
    // 639 is 639 * 400 / 640 = 399 further on, at 599; row 479 gives 150 + 299 = 449.
    EXPECT_EQ(headless::VisiblePixel(0, 0), ReadPixel(LevelPictureSurface, 200, 150));
    EXPECT_EQ(headless::VisiblePixel(639, 479), ReadPixel(LevelPictureSurface, 599, 449));
    DrawView(1, 400, 300);
    // At zoom 1 the whole picture is shown: 639 * 800 / 640 gives 798 and 479 * 600 / 480 gives
    // 598, both rounded down.
    EXPECT_EQ(headless::VisiblePixel(639, 479), ReadPixel(LevelPictureSurface, 798, 598));
}

TEST(GameFrame, EscapeInTheWinningFrameEndsTheGame) {
    GameSession game;
    // Set by hand, not through WinLevel, because the key has to arrive in the very frame that
    // finds the win.
    ClaimedPixels = 230400;
    TapNow(VK_ESCAPE);
    RunFrame();
    EXPECT_EQ(ScreenHandler, &GameOverHandler);
    EXPECT_FALSE(GameInProgress);
    EXPECT_EQ(LivePlayfield, nullptr);
    EXPECT_EQ(LevelPictureSurface, nullptr);
    EXPECT_EQ(DirtyRects, nullptr);
    EXPECT_EQ(HudStrip, nullptr);
    EXPECT_NE(GameOverPicture, nullptr);
}

TEST(GameFrame, TheViewerDriftsWithinThePicture) {
    GameSession game;
    WinLevel();
    const int vx = Viewer.velocityX, vy = Viewer.velocityY, cx = Viewer.centreX,
              cy = Viewer.centreY;
    RunFrame();
    EXPECT_EQ(Viewer.centreX, cx + vx);
    EXPECT_EQ(Viewer.centreY, cy + vy);
    for (int i = 0; i < 300; ++i) {
        RunFrame();
        // At zoom 2 the view is 400 x 300, so its centre must keep 200 from the sides and 150 from
        // top and bottom of the 800 x 600 picture.
        ASSERT_TRUE(Viewer.centreX >= 200 && Viewer.centreX <= 600) << Viewer.centreX;
        ASSERT_TRUE(Viewer.centreY >= 150 && Viewer.centreY <= 450) << Viewer.centreY;
    }
    // Turning round at an edge may flip the sign but keeps the speed.
    EXPECT_EQ(std::abs(Viewer.velocityX), std::abs(vx));
}

TEST(GameFrame, ReturnStopsTheDriftThenStartsTheNextLevel) {
    GameSession game;
    // Values a new game would not have, so the test can tell the next level from a fresh start.
    PlayerState.score = 4321;
    PlayerState.lives = 1;
    WinLevel();
    // The first key only stops the drift; a second one, tapped in a later frame, leaves the
    // viewer.
    TapNow(VK_RETURN);
    RunFrame();
    EXPECT_FALSE(Viewer.autoPan);
    EXPECT_TRUE(ViewerActive);
    const int cx = Viewer.centreX;
    RunFrames(5);
    EXPECT_EQ(Viewer.centreX, cx);
    TapNow(VK_SPACE);
    RunFrame();
    EXPECT_FALSE(ViewerActive);
    EXPECT_EQ(LevelIndex, 1);
    EXPECT_EQ(HighestLevel, 1);
    EXPECT_EQ(BouncerCount, 2);
    EXPECT_EQ(SnakeCount, 1);
    // The border alone, two pixels wide: 640 * 480 - 636 * 476 = 307200 - 302736 = 4464.
    EXPECT_EQ(ClaimedPixels, 4464);
    EXPECT_EQ(PlayerState.score, 4321);
    EXPECT_EQ(PlayerState.lives, 1);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_EQ(LevelPictureSurface, nullptr);
    EXPECT_TRUE(game.Workspace().Exists("config/Ostrevane/Quillory/Options"));
    // The highest level is the last value in the options text and was saved when the next level
    // began.
    EXPECT_EQ(game.Workspace().ReadFile("config/Ostrevane/Quillory/Options").back(), '1');
    RunFrame();
    EXPECT_EQ(FrameCounter, 1);
}

TEST(GameFrame, EscapeInTheViewerActsLikeReturn) {
    GameSession game;
    WinLevel();
    TapNow(VK_ESCAPE);
    RunFrame();
    EXPECT_EQ(ScreenHandler, &GameFrame);
    EXPECT_TRUE(ViewerActive);
    EXPECT_FALSE(Viewer.autoPan);
}

TEST(GameFrame, ZoomStaysBetweenOneAnd32) {
    GameSession game;
    WinLevel();
    // Both zoom keys and their alternatives are tried, with the limits 1 and 32, where the zoom
    // stays as it is.
    const struct {
        int from, key, to;
    } table[] = {{2, VK_ADD, 3},      {32, VK_ADD, 32},    {31, VK_EXECUTE, 32},
                 {3, VK_SUBTRACT, 2}, {1, VK_SUBTRACT, 1}, {2, VK_INSERT, 1}};
    for (const auto& c : table) {
        Viewer.zoom = c.from;
        // Off the middle on purpose: zooming out must bring the centre back to (400, 300), while
        // zooming in must leave it.
        Viewer.centreX = 410;
        Viewer.centreY = 290;
        Viewer.autoPan = 0;
        TapNow(c.key);
        RunFrame();
        EXPECT_EQ(Viewer.zoom, c.to) << c.from << " key " << c.key;
        if (c.to < c.from) {
            EXPECT_EQ(Viewer.centreX, 400);
            EXPECT_EQ(Viewer.centreY, 300);
            EXPECT_TRUE(Viewer.velocityX < 0 && Viewer.velocityY < 0);
            EXPECT_GE(Viewer.velocityX, -2 * c.to);
        } else if (c.to > c.from) {
            EXPECT_EQ(Viewer.centreX, 410);
            EXPECT_LE(std::abs(Viewer.velocityX), c.to);
        }
    }
}

TEST(GameFrame, PanningStopsAtThePicturesEdges) {
    GameSession game;
    WinLevel();
    // With the drift off, only the held key moves the view.
    Viewer.autoPan = 0;
    // The rows build on each other: each starts where the one before stopped, so their order
    // matters.
    const struct {
        int key, x, y;
    } table[] = {{VK_LEFT, 200, 300}, {VK_UP, 200, 150}, {VK_RIGHT, 600, 150}, {VK_DOWN, 600, 450}};
    for (const auto& c : table) {
        Hold(c.key);
        RunFrame();
        // With the frame above that makes 201 frames of two pixels, 402 in all, just enough for
        // the 400 from one side to the other.
        RunFrames(200);
        Let(c.key);
        EXPECT_EQ(Viewer.centreX, c.x);
        EXPECT_EQ(Viewer.centreY, c.y);
    }
    Viewer.centreX = 400;
    Hold(VK_LEFT);
    RunFrame();
    Let(VK_LEFT);
    EXPECT_EQ(Viewer.centreX, 398);
}

TEST(GameFrame, PauseShowsItsPictureAndOnlyPResumes) {
    GameSession game;
    RunFrames(3);
    TapNow(kKeyP);
    RunFrame();
    EXPECT_EQ(ScreenHandler, &PauseHandler);
    const std::int32_t frames = FrameCounter;
    RunFrames(10);
    // The Pause key must not resume, although a pause is on.
    TapNow(VK_PAUSE);
    RunFrames(10);
    EXPECT_EQ(ScreenHandler, &PauseHandler);
    EXPECT_EQ(FrameCounter, frames);
    TapNow(kKeyP);
    // This frame only hands control back to GameFrame; the counter moves again with the next one.
    RunFrame();
    EXPECT_EQ(ScreenHandler, &GameFrame);
    RunFrame();
    EXPECT_EQ(FrameCounter, frames + 1);
    EXPECT_EQ(headless::VisiblePixel(0, 100), MarkWall);
}

TEST(GameFrame, ThePauseShowsPausedPix) {
    // Set up without GameSession, so that PAUSED.PIX is in the workspace before the game starts.
    HeadlessDisplay display;
    display.Workspace().WriteFile("PAUSED.PIX", MakePix(
                                                    640, 480, [](int, int) { return 1; },
                                                    [](int i) { return i ? 0x3F3F00u : 0u; }));
    SeedRandom(1);
    StartNewGame();
    TapNow(kKeyP);
    RunFrame();
    // The picture has a single colour, so its first pixel can stand for the one in the middle of
    // the screen.
    EXPECT_EQ(headless::VisiblePixel(320, 240), ReadPixel(PausedSurface, 0, 0));
    EXPECT_NE(headless::VisiblePixel(320, 240), 0);
    // No GameSession cleans up here, so the test ends the game itself, in the same way as that
    // destructor.
    GameOverPending = 1;
    ScreenHandler = GameFrame;
    RunFrame();
    EXPECT_EQ(PausedSurface, nullptr);
    delete GameOverPicture;
    GameOverPicture = nullptr;
}

TEST(GameFrame, TheLastLifeLostEndsTheGame) {
    GameSession game;
    // With no lives in reserve the next loss is the last; the game ends in the frame after it.
    PlayerState.lives = 0;
    LoseLife();
    RunFrame();
    EXPECT_EQ(ScreenHandler, &GameOverHandler);
    EXPECT_EQ(PausedSurface, nullptr);
    // A key on the game-over picture leads back to the title.
    TapNow(VK_SPACE);
    RunFrame();
    EXPECT_EQ(GameOverPicture, nullptr);
    EXPECT_EQ(ScreenHandler, &TitleHandler);
}

TEST(GameFrame, ARebuildRestartsTheLevelButKeepsPointsAndLives) {
    GameSession game;
    // Level index 6 has other monsters than a new game, so the counts below show that the rebuild
    // kept the level.
    LevelIndex = 6;
    PlayerState.score = 2500;
    PlayerState.lives = 1;
    ClaimedPixels = 100000;
    RunFrames(4);
    SwitchAwayAndBack(Loss::All);
    EXPECT_EQ(LevelIndex, 6);
    EXPECT_EQ(PlayerState.score, 2500);
    EXPECT_EQ(PlayerState.lives, 1);
    // The 100000 claimed pixels are gone and only the new level's border counts.
    EXPECT_EQ(ClaimedPixels, 4464);
    EXPECT_EQ(BouncerCount, 3);
    EXPECT_EQ(EaterCount, 1);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_EQ(ScreenHandler, &GameFrame);
    EXPECT_EQ(headless::VisiblePixel(100, 100), MarkFree);
}

TEST(GameFrame, ARebuildDuringGameOverOnlyRedrawsThePicture) {
    GameSession game;
    // Written before Escape, as the picture is made when the game ends. Every palette entry but 0
    // is coloured, so the shown pixel is not 0.
    game.Workspace().WriteFile("GAMEOVER.PIX", MakePix(
                                                   640, 480, [](int, int) { return 1; },
                                                   [](int i) { return i ? 0x003F00u : 0u; }));
    TapNow(VK_ESCAPE);
    RunFrame();
    ASSERT_EQ(ScreenHandler, &GameOverHandler);
    const std::uint16_t shown = headless::VisiblePixel(10, 10);
    EXPECT_NE(shown, 0);
    // Another colour is put on the screen first, so the picture can only return by being redrawn.
    ClearBackBuffer(0x1234);
    PresentFrame();
    RestoreHandler();
    EXPECT_EQ(LivePlayfield, nullptr);
    EXPECT_EQ(DirtyRects, nullptr);
    EXPECT_FALSE(GameInProgress);
    EXPECT_EQ(headless::VisiblePixel(10, 10), shown);
    EXPECT_EQ(ScreenHandler, &GameOverHandler);
}

TEST(GameFrame, LevelsGoOnWithoutEnd) {
    GameSession game;
    for (int level = 1; level <= 7; ++level) {
        WinLevel();
        ASSERT_TRUE(ViewerActive);
        // Two taps in two frames: one stops the drift, the other starts the next level.
        TapNow(VK_RETURN);
        RunFrame();
        TapNow(VK_RETURN);
        RunFrame();
        ASSERT_EQ(LevelIndex, level);
        // A third of the level's parameter, rounded down, goes to other monsters: a parameter of 3
        // leaves 3 - 1 = 2 bouncers.
        EXPECT_EQ(BouncerCount, [](int a) { return a - a / 3; }(MonsterParameter(level)));
    }
    EXPECT_EQ(HighestLevel, 7);
}

TEST(GameFrame, AWinInTheSecondStepStillRunsTheThird) {
    GameSession game;
    // Without monsters no fill is taken back, so the capture in the second step claims enough to
    // win.
    NoMonsters();
    Paint(322, 2, 323, 477, MarkWall);
    PlayerState.x = 320;
    PlayerState.y = 3;
    // The line is set as begun at the player's own place, so reaching the wall closes it at once.
    PlayerState.drawing = 1;
    PlayerState.startX = 320;
    PlayerState.startY = 3;
    Hold(VK_RIGHT);
    RunFrame();  // steps: (321, 3) free, (322, 3) wall: capture, (323, 3)
    Let(VK_RIGHT);
    EXPECT_TRUE(ViewerActive);
    // 323 shows that the third step ran although the second had already won.
    EXPECT_EQ(PlayerState.x, 323);
    EXPECT_FALSE(PlayerState.drawing);
}

TEST(GameFrame, ARebuildInTheViewerKeepsTheViewerWithoutAPicture) {
    GameSession game;
    WinLevel();
    SwitchAwayAndBack(Loss::All);
    EXPECT_TRUE(ViewerActive);
    EXPECT_EQ(LevelPictureSurface, nullptr);
    EXPECT_EQ(headless::VisiblePixel(100, 100), MarkFree);
    // The viewer works on without its picture, so it still takes two taps to reach the next level.
    TapNow(VK_RETURN);
    RunFrame();
    TapNow(VK_RETURN);
    RunFrame();
    EXPECT_EQ(LevelIndex, 1);
    EXPECT_FALSE(ViewerActive);
}

// Surfaces that kept their contents (the screen's own may be lost): the
// game goes on as it stood, in play, in the pause and in the viewer, and
// the screen shows that state again.
TEST(GameFrame, ASwitchTheLevelSurvivedGoesOnAsItStood) {
    const struct {
        const char* name;
        void (*enter)();
    } states[] = {
        {"play", [] {}},
        {"pause",
         [] {
             TapNow(kKeyP);
             RunFrame();
         }},
        {"viewer",
         [] {
             WinLevel();
             // Stops the drift, so that the view before and after the switch can be compared pixel
             // by pixel.
             TapNow(VK_RETURN);
             RunFrame();
         }},
    };
    for (const auto& state : states)
        for (Loss loss : {Loss::None, Loss::Screen}) {
            const std::string name =
                std::string(state.name) + (loss == Loss::None ? "" : ", screen lost");
            // One game for each pair of state and loss, ended before the next begins.
            GameSession game;
            // A few frames make the counter differ from the 0 a rebuild would leave.
            RunFrames(6);
            Paint(500, 400, 560, 460, 0x1234);  // claimed ground, far from the monsters
            // Below the 230400 needed to win, so play does not end by itself.
            ClaimedPixels = 150000;
            PlayerState.score = 1234;
            PlayerState.lives = 2;
            state.enter();
            // Noted after enter, since entering the viewer changes the handler's state and the
            // claimed pixels.
            const HandlerFunction handler = ScreenHandler;
            const bool viewer = ViewerActive;
            const std::int32_t claimed = ClaimedPixels;
            const std::int32_t frames = FrameCounter, bouncerX = Bouncers[0].x,
                               viewX = Viewer.centreX;
            const PlayerRecord player = PlayerState;
            const std::vector<std::uint16_t> playfield = PixelsOf(LivePlayfield);
            const std::vector<std::uint16_t> shown = headless::VisiblePixels();

            SwitchAwayAndBack(loss);
            EXPECT_EQ(ScreenHandler, handler) << name;
            EXPECT_EQ(ViewerActive, viewer) << name;
            EXPECT_EQ(FrameCounter, frames) << name;
            EXPECT_EQ(ClaimedPixels, claimed) << name;
            EXPECT_EQ(PlayerState.score, 1234) << name;
            EXPECT_EQ(PlayerState.lives, 2) << name;
            EXPECT_EQ(PlayerState.x, player.x) << name;
            EXPECT_EQ(PlayerState.y, player.y) << name;
            EXPECT_EQ(Bouncers[0].x, bouncerX) << name;
            EXPECT_EQ(Viewer.centreX, viewX) << name;
            EXPECT_TRUE(PixelsOf(LivePlayfield) == playfield) << name;
            // A surface that was restored but not drawn again would show this value.
            EXPECT_EQ(CountVisible(kUndefinedPixel), 0) << name;
            // Pause and stopped viewer show a still picture and must match wholly. In play only
            // the marked ground and the strip are compared with before, and the back buffer with
            // the screen.
            if (handler == &PauseHandler || viewer) {
                EXPECT_TRUE(headless::VisiblePixels() == shown) << name;
            } else {
                EXPECT_EQ(headless::VisiblePixel(530, 430), 0x1234) << name;
                EXPECT_TRUE(PixelsOf(BackBuffer) == headless::VisiblePixels()) << name;
                for (int x = 0; x < ScreenWidth; x += 7)  // the strip and its numbers
                    ASSERT_EQ(headless::VisiblePixel(x, 10), shown[10 * ScreenWidth + x]) << name;
            }
        }
}

// Play goes on at the frame rate after the switch: the time away is no
// backlog of frames to catch up.
TEST(GameFrame, NoBurstOfFramesAfterASwitch) {
    GameSession game;
    RunFrames(3);
    SwitchAwayAndBack(Loss::None);
    const std::int32_t frames = FrameCounter;
    // 250 steps of 1 ms at 25 ms a frame give 10 frames; the 5000 ms away would add 200 if they
    // counted.
    for (int ms = 0; ms < 250; ++ms) {
        headless::AdvanceClock(1);
        EndPollStreak();
        GameFrame();
    }
    EXPECT_EQ(FrameCounter - frames, 10);
}

// Through the main loop: a switch away and back keeps the level, unless the
// level's surfaces were lost, which rebuilds it behind the player's back
// (keeping his points); play goes on at the frame rate; Escape twice leads out.
TEST(GameFrame, SwitchingAwayAndBackThroughTheMainLoop) {
    const struct {
        Loss loss;
        std::int32_t claimed;
    } cases[] = {{Loss::All, 4464}, {Loss::Screen, 50000}, {Loss::None, 50000}};
    for (const auto& c : cases) {
        HeadlessDisplay display;
        // The main loop of the previous case leaves these globals changed, so each case sets them
        // back.
        AppActive = 0;
        WasDeactivated = 0;
        SeedRandom(5);
        StartNewGame();
        // Static because the scheduled lambdas capture nothing and can reach only static or global
        // variables.
        static std::int32_t claimedAfter, scoreAfter, framesAfter, framesLater;
        static bool inGameAfter;
        headless::At(500, [] {
            PlayerState.score = 777;
            ClaimedPixels = 50000;
        });
        headless::Activate(false, 1000);
        // One millisecond after the switch away and well before the return at 2000, so the loss is
        // there when the game comes back.
        if (c.loss == Loss::All) headless::LoseSurfaces(1001);
        if (c.loss == Loss::Screen) headless::LoseScreenSurfaces(1001);
        headless::Activate(true, 2000);
        headless::At(2100, [] {
            claimedAfter = ClaimedPixels;
            scoreAfter = PlayerState.score;
            inGameAfter = ScreenHandler == &GameFrame;
            framesAfter = FrameCounter;
        });
        // 250 ms after the first reading, hence 10 frames, give or take one as the readings need
        // not fall on a frame.
        headless::At(2350, [] { framesLater = FrameCounter; });
        headless::TapKey(VK_ESCAPE, 3000);
        headless::TapKey(VK_ESCAPE, 4000);
        headless::TapKey(VK_ESCAPE, 5000);  // title -> menu
        headless::TapKey(VK_ESCAPE, 6000);  // menu -> end of the program
        // A way out should the Escapes fail to end the loop; the check on the clock below proves
        // that it was not needed.
        headless::CloseWindow(60000);
        RunMessageLoop();
        EXPECT_EQ(claimedAfter, c.claimed);
        EXPECT_EQ(scoreAfter, 777);
        EXPECT_TRUE(inGameAfter);
        EXPECT_NEAR(framesLater - framesAfter, 10, 1);
        EXPECT_EQ(ScreenHandler, nullptr);
        EXPECT_LT(headless::Now(), 60000u);
        EXPECT_EQ(GameOverPicture, nullptr);
        EXPECT_FALSE(GameInProgress);
    }
}
