#include "support/fresh_state.h"

#include <algorithm>
#include <iterator>

#include "app/hot_keys.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/files/file_locator.h"
#include "engine/files/picture_notices.h"
#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "screens/game_over_screen.h"
#include "game/hud.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "game/viewer.h"
#include "platform/headless/headless.h"
#include "records/game_recording.h"
#include "records/record_files.h"
#include "records/replay_mark.h"
#include "records/replay_speed.h"
#include "records/table_screen.h"
#include "screens/logo_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "shared/options_store.h"

namespace {

template <typename T, std::size_t N>
void Clear(T (&records)[N]) {
    std::fill(std::begin(records), std::end(records), T{});
}

void ResetShell() {
    ScreendumpCounter = 0;
    ResetOptions();
    ScreenHandler = RestoreHandler = nullptr;
    AppActive = 0;
    WasDeactivated = 0;
    EnglishTexts = 0;
}

void ResetEngine() {
    ScreenWidth = ScreenHeight = ScreenBits = GreenBits = 0;
    DirectDrawObject = nullptr;
    PrimarySurface = BackBuffer = nullptr;
    AppWindow = nullptr;
    LocatedOffset = LocatedSize = 0;
    SearchFound = 0;
    ForgetPictureNotices();
}

void ResetPlay() {
    ResetViewer();
    DirtyRects = nullptr;
    HudStrip = nullptr;
    HudFont = nullptr;
    LastFrameTime = 0;
    ViewerActive = 0;
    PausedSurface = nullptr;
    GameOverPicture = nullptr;
    GameInProgress = 0;
    GameOverNumbers = {};
    SetRecordTime(-1);
    Clear(Bouncers);
    Clear(Snakes);
    Clear(Drifters);
    Clear(Eaters);
    Clear(Chasers);
    BouncerCount = SnakeCount = DrifterCount = EaterCount = ChaserCount = 0;
    PlayerState = {};
    GameOverPending = 0;
    LastLifeTaker = LifeTaker::None;
    LivePlayfield = BackupPlayfield = LevelPictureSurface = nullptr;
    HiddenPicture = nullptr;
    ClaimedPixels = FrameCounter = LevelIndex = 0;
    Clear(MonsterSprites);
}

void ResetScreensAndSound() {
    Clear(TitlePictures);
    LogoSurface = nullptr;
    MakersLogoShown = 0;
    DirectSoundObject = nullptr;
    PrimarySoundBuffer = ClickBuffer = MonsterBuffer = FilledBuffer = nullptr;
    GoBuffer = DeadBuffer = LifeBuffer = nullptr;
    CurrentModule = nullptr;
}

}  // namespace

void ResetGameState() {
    ResetShell();
    ResetEngine();
    ResetPlay();
    ResetScreensAndSound();
    ResetRecording();
    ResetReplaySpeed();
    ResetReplayMark();
    ResetTable();
}

void ResetToProgramStart() {
    headless::Reset();
    ResetGameState();
}
