#include "game/game_frame.h"

#include <vector>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "game/dirty_list.h"
#include "game/frame_keys.h"
#include "game/game_keeping.h"
#include "game/game_redraw.h"
#include "game/hud.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "game/viewer.h"
#include "platform/touch_steering.h"
#include "shared/app_state.h"

std::uint32_t LastFrameTime = 0;
std::uint8_t ViewerActive = 0;
IDirectDrawSurface* PausedSurface = nullptr;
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
    DrawView(Viewer.zoom, Viewer.centreX, Viewer.centreY);
    PresentFrame();
    ViewerActive = 1;
}

void EnterPause() {
    PauseStartTime = GameClock();
    ShowPausePicture();
    ScreenHandler = PauseHandler;
    WaitForFrameKeysReleased({kKeyP, VK_PAUSE});
}

// Back from the pause to play.
void LeavePause() {
    ShowPlayfield();
    PushDirty(0, 0, ScreenWidth, ScreenHeight);
    ScreenHandler = GameFrame;
}

// Frames keep to their 25 ms grid: a frame that came late does not make
// the next ones late, and the frames a short hiccup of a busy machine held
// up follow at once. After a longer stall (a pause, a message box) the
// grid starts afresh from now, so no long burst makes up for the time.
std::uint32_t NextFrameTime(std::uint32_t now) {
    const std::uint32_t due = LastFrameTime + FrameInterval;
    return now - due < FrameCatchUpMs ? due : now;
}

}  // namespace

void StartLevel() {
    ClearBackBuffer(0);
    PresentFrame();
    ClearBackBuffer(0);
    PlayGoSound();
    FrameCounter = 0;
    StartLevelView();
    ShowPlayfield();
    PresentFrame();
    ShowPlayfield();
}

void ResetGameFrame() {
    LastFrameTime = 0;
    ViewerActive = 0;
    PausedSurface = nullptr;
    GameInProgress = 0;
    PauseStartTime = 0;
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
    FrameKeys keys;
    const FrameTake take = TakeFrameKeys(&keys);
    if (take == FrameTake::Wait) return;  // the window's turn first
    if (take == FrameTake::NoneLeft) {
        EndGame();  // the journal ends here: the game ended, or the program was closed
        return;
    }
    ++FrameCounter;
    if (ViewerActive) {
        ViewerFrame(keys);
        return;
    }
    DrawPlayFrame();
    for (int step = 0; step < 3; ++step) {
        StepPlayer(keys);
        MoveMonsters();
    }
    NoteSteeredPoint(PlayerState.x, PlayerState.y);  // a finger steers toward it
    if (FillPercentage() >= 75) ShowWonLevel();
    if (GameOverPending || Held(keys, VK_ESCAPE)) {
        EndGame();
        return;
    }
    if (AnyHeld(keys, {kKeyP, VK_PAUSE})) {
        EnterPause();
        return;
    }
    if (Held(keys, VK_F1)) WaitForFrameKeysReleased({VK_F1});
}

void PauseHandler() {
    switch (TakePauseStep()) {
    case PauseStep::Stay: break;
    case PauseStep::Leave: LeavePause(); break;
    case PauseStep::NoneLeft: EndGame(); break;  // the program was closed in this pause
    }
}

// After a switch away the game goes on as it stood when its surfaces kept
// their contents; the screen is drawn again from them, and the time away
// is no backlog of frames. Only a lost surface costs the level, which then
// starts again from an empty playfield. The score and lives survive even
// that: a switch of windows costs the player neither points nor hands out
// lives.
void GameRestoreHandler() {
    if (!GameInProgress) return;  // a box while its surfaces are made again: nothing to redraw yet
    switch (TakeRestore(GameSurfacesLost())) {
    case RestoreStep::Redraw: RestoreGame(false); break;
    case RestoreStep::Rebuild: RestoreGame(true); break;
    case RestoreStep::End: EndGame(); break;
    }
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
    const HandlerFunction next = FinishGame();
    ReleaseGame();
    next();
}

HandlerFunction FinishGame() { return GameEnded(PlayerState.score, LevelIndex + 1); }
