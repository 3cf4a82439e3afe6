/*
 * Puts the game's globals back by calling the reset functions of its modules, grouped by area.
 * ResetToProgramStart resets the headless platform first and then the globals; ResetGameState
 * covers the globals alone. A module whose state must not pass from one test to the next needs its
 * reset called in one of the groups.
 */
#include "support/fresh_state.h"

#include "app/hot_keys.h"
#include "app/replay_launch.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/files/file_locator.h"
#include "engine/files/jpeg_library.h"
#include "engine/files/jpeg_loader.h"
#include "engine/files/picture_notices.h"
#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "game/game_keeping.h"
#include "game/hud.h"
#include "game/hud_band.h"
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
#include "screens/game_over_screen.h"
#include "screens/logo_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "shared/options_store.h"

namespace {

void ResetShell() {
    ResetAppState();
    ResetOptions();
    ResetHotKeys();
    ResetReplayLaunch();
}

void ResetEngine() {
    ResetDisplay();
    ResetFileLocator();
    ResetJpegLibrary();
    ResetJpegLoader();
    ForgetPictureNotices();
}

void ResetPlay() {
    ResetViewer();
    ResetGameFrame();
    ResetDirtyRects();
    ResetHud();
    ForgetHudBand();
    ResetMonsters();
    ResetPlayerState();
    ResetPlayfield();
    ResetSprites();
}

void ResetScreensAndSound() {
    ResetTitlePictures();
    ResetLogo();
    ResetGameOver();
    ResetSoundEffects();
    ResetMusic();
}

void ResetRecords() {
    ResetGameKeeping();
    ResetRecording();
    ResetRecordFiles();
    ResetReplaySpeed();
    ResetReplayMark();
    ResetTable();
}

}  // namespace

// Does not call headless::Reset: RecordSession uses this around a run and resets the platform
// itself, with the configuration the run needs.
void ResetGameState() {
    ResetShell();
    ResetEngine();
    ResetPlay();
    ResetScreensAndSound();
    ResetRecords();
}

void ResetToProgramStart() {
    // Uses the default configuration. A test that needs another one resets the platform again
    // later, as the HeadlessDisplay constructor does.
    headless::Reset();
    ResetGameState();
}
