#include "app/entry.h"

#include "app/main_loop.h"
#include "app/options.h"
#include "app/replay_launch.h"
#include "engine/display/display.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "game/game_frame.h"
#include "platform/launch_options.h"
#include "records/record_files.h"
#include "records/replay_mark.h"
#include "records/table_screen.h"
#include "screens/game_over_screen.h"
#include "screens/logo_screen.h"
#include "screens/title_screen.h"

bool StartUp(HINSTANCE instance, int showCommand) {
    MusicOff = 0;
    SoundEffectsOff = 0;
    SlowGraphics = 0;
    HighestLevel = 0;
    LoadOptions();
    // A check of a journal changes none of the player's files.
    if (!CurrentLaunchOptions().verifyReplay) AgreeBestJournal();
    if (!SetUpDisplay(instance, "Quillory - Shareware", 16, 640, 480, 640, 480, showCommand)) {
        PostQuitMessage(0);
        return false;
    }
    StartMusicSystem();
    InitSoundEffects();
    PlayTitleMusic();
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
    if (StartUp(instance, showCommand)) {
        if (ReplayRequested())
            StartRequestedReplay();  // in place of the title
        else
            SetUpTitleScreen();
    }
    const int result = RunMessageLoop();
    ShutDown();
    return result;
}
