#include "game/game_frame.h"

#include <vector>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "game/dirty_list.h"
#include "game/game_over_screen.h"
#include "game/game_redraw.h"
#include "game/hud.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "game/viewer.h"
#include "platform/touch_steering.h"
#include "records/game_keeping.h"
#include "shared/app_state.h"

std::uint32_t LastFrameTime = 0;
std::uint8_t ViewerActive = 0;
IDirectDrawSurface* PausedSurface = nullptr;
Picture* GameOverPicture = nullptr;
std::uint8_t GameInProgress = 0;
std::uint32_t PauseStartTime = 0;

namespace {

constexpr int kKeyP = 0x50;

// Everything a game holds beside its level.
void LoadGameResources() {
    LoadPicture("PAUSED.PIX", &PausedSurface, nullptr);
    if (PausedSurface) SetSourceColorKey(PausedSurface, 0);
    ClearBackBuffer(0);
    PresentFrame();
    ClearBackBuffer(0);
    LoadHud();
    LoadSprites();
    DirtyRects = new DirtyList();
    GameInProgress = 1;
}

}  // namespace

void ReleaseGame() {
    ReleaseLevel();
    ReleaseHud();
    DiscardSprites();
    delete DirtyRects;
    DirtyRects = nullptr;
    ReleaseSurface(&PausedSurface);
    GameInProgress = 0;
}

namespace {

void DrawPlayFrame() {
    RefreshMonsterAreas();
    RefreshPlayerArea();
    const bool hudDue = PlayHudDue();
    DrawMonsters();
    DrawPlayHud(hudDue);
    if (DirtyRects) DirtyRects->Flush();
}

void ShowWonLevel() {
    ShowPlayfield();
    DrawMonsters();
    DrawHud();
    PresentFrame();
    LoadLevelPicture();
    DrawView(ZoomFactor, ViewCentreX, ViewCentreY);
    PresentFrame();
    ViewerActive = 1;
}

void EnterPause() {
    PauseStartTime = GameClock();
    ShowPausePicture();
    ScreenHandler = PauseHandler;
    WaitForKeysReleased({kKeyP, VK_PAUSE});
}

// Frames keep to their 25 ms grid: a frame that came late does not make
// the next ones late, and the frames a short hiccup of a busy machine held
// up follow at once. After a longer stall (a pause, a message box) the
// grid starts afresh from now, so no long burst makes up for the time.
std::uint32_t NextFrameTime(std::uint32_t now) {
    const std::uint32_t due = LastFrameTime + FrameInterval;
    return now - due < FrameCatchUpMs ? due : now;
}

void ShowGameOverPicture() {
    if (!GameOverPicture) return;
    GameOverPicture->Draw(BackBuffer, 0, 0);
    DrawGameOverNumbers(BackBuffer);
    DrawGameOverNotice(BackBuffer);
    PresentFrame();
}

}  // namespace

void WaitForKeysReleased(std::initializer_list<int> keys) {
    if (ReplayRunning()) return;  // the journal's keys were never held down
    for (;;) {
        bool held = false;
        for (int key : keys) held = IsKeyDown(key) || held;
        if (!held) return;
    }
}

void StartLevel() {
    ClearBackBuffer(0);
    PresentFrame();
    ClearBackBuffer(0);
    PlayGoSound();
    FrameCounter = 0;
    ZoomFactor = 2;
    ViewCentreX = 400;
    ViewCentreY = 300;
    AutoPan = 1;
    DrawLevelStartVelocities();
    ShowPlayfield();
    PresentFrame();
    ShowPlayfield();
}

void StartNewGame() {
    if (GameInProgress) ReleaseGame();
    GameStarted();
    LoadGameResources();
    LevelIndex = 0;
    ViewerActive = 0;
    SetUpLevel();
    ResetPlayer();
    SeedMonsters(1);
    StartLevel();
    GameOverPending = 0;
    LastFrameTime = GameClock();
    RestoreHandler = GameRestoreHandler;
    ScreenHandler = GameFrame;
    PlayGameMusic();
}

void GameFrame() {
    const std::uint32_t now = GameClock();
    if (now - LastFrameTime < FrameInterval) return;
    LastFrameTime = NextFrameTime(now);
    RunGameFrame();
}

void RunGameFrame() {
    const FrameKeys keys = TakeFrameKeys();
    if (keys == FrameKeys::Wait) return;  // the window's turn first
    if (keys == FrameKeys::NoneLeft) {
        EndGame();  // the journal ends here: the game ended, or the program was closed
        return;
    }
    ++FrameCounter;
    if (ViewerActive) {
        ViewerFrame();
        return;
    }
    DrawPlayFrame();
    for (int step = 0; step < 3; ++step) {
        StepPlayer();
        MoveMonsters();
    }
    NoteSteeredPoint(PlayerState.x, PlayerState.y);   // a finger steers toward it
    if (FillPercentage() >= 75) ShowWonLevel();
    if (GameOverPending || GameKeyDown(VK_ESCAPE)) {
        EndGame();
        return;
    }
    if (GameKeyDown(kKeyP) || GameKeyDown(VK_PAUSE)) {
        EnterPause();
        return;
    }
    if (GameKeyDown(VK_F1)) WaitForKeysReleased({VK_F1});
}

void PauseHandler() {
    if (ReplayRunning()) {
        ReplayPauseStep();
        return;
    }
    if (!IsKeyDown(kKeyP)) return;
    WaitForKeysReleased({kKeyP});
    RecordEvent(JournalEventKind::PauseEnded, GameClock() - PauseStartTime);
    LeavePause();
}

void LeavePause() {
    ShowPlayfield();
    PushDirty(0, 0, ScreenWidth, ScreenHeight);
    ScreenHandler = GameFrame;
}

// After a switch away the game goes on as it stood when its surfaces kept
// their contents; the screen is drawn again from them, and the time away
// is no backlog of frames. Only a lost surface costs the level, which then
// starts again from an empty playfield. The score and lives survive even
// that: a switch of windows costs the player neither points nor hands out
// lives.
void GameRestoreHandler() {
    if (!GameInProgress) {
        ShowGameOverPicture();
        return;
    }
    const bool lost = GameSurfacesLost();
    if (ReplayRunning()) {
        // The journal's own restores rebuild the level; a real loss ends the replay.
        if (lost) EndGame();
        else RestoreGame(false);
        return;
    }
    RecordEvent(JournalEventKind::Restore, lost ? 1 : 0);
    RestoreGame(lost);
}

void RestoreGame(bool surfacesLost) {
    if (!surfacesLost) {
        RedrawGameScreen();
        LastFrameTime = GameClock();
        return;
    }
    const std::int32_t score = PlayerState.score, lives = PlayerState.lives;
    ReleaseGame();
    LoadGameResources();
    PlayerState.score = score;
    PlayerState.lives = lives;
    SetUpLevel();
    ResetPlayer();
    SeedMonsters(MonsterParameter(LevelIndex));
    StartLevel();
    LastFrameTime = GameClock();
}

void EndGame() {
    const std::int32_t score = PlayerState.score, levelReached = LevelIndex + 1;
    const GameEnd end = FinishGame();
    ReleaseGame();
    if (end.next) {
        end.next();
        return;
    }
    // A game that could not be kept claims no place among the ten.
    SetGameOverNumbers(score, levelReached, end.saved ? end.place : -1, end.best);
    SetGameOverSaved(end.saved);
    ShowGameOver();
    WaitForKeysReleased({VK_ESCAPE});
}

GameEnd FinishGame() { return GameEnded(PlayerState.score, LevelIndex + 1); }

void AbandonGame() {
    if (GameInProgress) ReleaseGame();
    delete GameOverPicture;
    GameOverPicture = nullptr;
}

void ShowGameOver() {
    PlayTitleMusic();
    delete GameOverPicture;
    GameOverPicture = new Picture(GameOverPictureName(), 0, 0, ScreenWidth, ScreenHeight);
    PlayDeadSound();
    ShowGameOverPicture();
    ScreenHandler = GameOverHandler;
}
