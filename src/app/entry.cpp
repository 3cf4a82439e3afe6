#include "app/entry.h"

#include "app/main_loop.h"
#include "app/replay_launch.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "game/game_frame.h"
#include "platform/launch_options.h"
#include "records/record_files.h"
#include "records/replay_mark.h"
#include "records/table_screen.h"
#include "screens/game_over_screen.h"
#include "screens/logo_screen.h"
#include "screens/title_screen.h"
#include "shared/options_state.h"
#include "shared/options_store.h"

void StartSound() {
    StartMusicSystem();
    InitSoundEffects();
    PlayTitleMusic();
}

bool StartUp(HINSTANCE instance, int showCommand, bool withSound) {
    MusicOff = 0;
    SoundEffectsOff = 0;
    SlowGraphics = 0;
    HighestLevel = 0;
    LoadOptions();
    // A check of a journal changes none of the player's files.
    if (!CurrentLaunchOptions().verifyReplay) AgreeBestJournal();
    if (!SetUpDisplay(instance, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                      showCommand)) {
        PostQuitMessage(0);
        return false;
    }
    if (withSound) StartSound();
    SlowGraphics = 0;  // the stored value is never applied
    return true;
}

void ShutDown() {
    // A game still under way when the program closes is kept too, and released.
    FinishGame();
    AbandonGame();  // also the game-over picture, when closed while it was up
    CloseMusicSystem();
    ReleaseSoundEffects();
    // A program closed from a title screen still holds its pictures.
    FreeTitlePictures();
    ReleaseLogo();
    ReleaseTable();
    ReleaseReplayMark();
    ShutDownDisplay();
}

int WinMain(HINSTANCE instance, HINSTANCE, char*, int showCommand) {
    ChooseLanguage();
    // The title is shown before the sound starts: opening the audio device
    // and the music would keep a black window up for milliseconds.
    const bool watching = ReplayRequested();
    if (StartUp(instance, showCommand, watching)) {
        if (watching)
            StartRequestedReplay();  // in place of the title
        else
            SetUpTitleScreen(StartSound);
    }
    const int result = RunMessageLoop();
    ShutDown();
    return result;
}
