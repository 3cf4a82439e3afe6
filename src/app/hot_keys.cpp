#include "app/hot_keys.h"

#include <cstdint>
#include <cstdio>

#include "app/replay_launch.h"
#include "audio/music.h"
#include "engine/display/display.h"
#include "engine/files/screendump.h"
#include "records/game_recording.h"
#include "records/table_screen.h"
#include "screens/credits.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "shared/options_store.h"

std::int32_t ScreendumpCounter = 0;

namespace {

const char* const HelpCaptionEnglish = "Quillory - Help";
const char* const HelpTextEnglish =
    "Quillory\n\nFill the screen to 75%! But don't move in the way of a monster and don't "
    "cross your own line ...\n\nControlkeys:\n\nESC\texit game\nF1\thelp\nF2\tslower/faster "
    "graphics\nF3\tten best games\nF8\tmusic on/off\nF9\tsoundeffects on/off\nF11\tsave screendump\ncursorkeys to "
    "move\np\tpause game\n";
const char* const HelpCaptionGerman = "Quillory - Hilfe";
const char* const HelpTextGerman =
    "Quillory\n\nF\xFCllen Sie den Bildschirm zu 75%! Treffen Sie dabei nicht ihren eigenen Weg "
    "oder ein Monster ...\n\nFunktionstasten im Spiel:\n\nESC\tSpiel abbrechen\nF1\tHilfe\nF2\t"
    "langsame/schnelle Grafik\nF3\tBestenliste\nF8\tMusik an/aus\nF9\tSoundeffekte an/aus\nF11\tScreenshot "
    "speichern\nCursortasten um zu steuern\np\tSpielpause\n";

bool helpShowing = false;  // the help (and the credits after it) is open

// On the title picture the credits follow the help, every time: the key
// message opens the help before the title screen could see F1 held.
void ShowHelp() {
    if (helpShowing) return;  // an F1 queued before the box opened: it is up
    helpShowing = true;
    if (DirectDrawObject) DirectDrawObject->FlipToGDISurface();
    ShowCursor(TRUE);
    MessageBoxA(AppWindow, EnglishTexts ? HelpTextEnglish : HelpTextGerman,
                EnglishTexts ? HelpCaptionEnglish : HelpCaptionGerman, MB_ICONQUESTION);
    ShowCursor(FALSE);
    if (ScreenHandler == TitleHandler) ShowCredits();
    helpShowing = false;
}

void ToggleMusic() {
    if (MusicOff == 0) {
        StopMusic();
        MusicOff = 1;
    } else {
        MusicOff = 0;
        PlayGameMusic();  // the game module, whatever screen is up
    }
    SaveOptions();
}

// Names that exist (an earlier run's dumps) are skipped, never overwritten;
// a dump that fails otherwise still uses up its number.
void WriteNextScreendump() {
    char name[32];
    do {
        std::snprintf(name, sizeof name, "ZBDMP%3.3d.BMP", static_cast<int>(ScreendumpCounter));
        ++ScreendumpCounter;
    } while (WriteScreendump(name, PrimarySurface, nullptr) == ScreendumpNameTaken &&
             ScreendumpCounter < INT32_MAX);
}

}  // namespace

void ResetHotKeys() {
    ScreendumpCounter = 0;
    helpShowing = false;
}

void HandleHotKey(int virtualKey, bool repeat) {
    switch (virtualKey) {
    case VK_F1: ShowHelp(); break;
    case VK_F3:
        if (!repeat) TableHotKey();  // held down, it would open and close on and on
        break;
    case VK_F2:
        SlowGraphics = static_cast<std::uint8_t>(~SlowGraphics);
        RecordEvent(JournalEventKind::GraphicsToggled, 0);
        SaveOptions();
        break;
    case VK_F8: ToggleMusic(); break;
    case VK_F9:
        SoundEffectsOff = static_cast<std::uint8_t>(~SoundEffectsOff);
        SaveOptions();
        break;
    case VK_F11: WriteNextScreendump(); break;
    default: EndReplayByKey(virtualKey); break;
    }
}
