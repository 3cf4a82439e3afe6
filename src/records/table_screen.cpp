#include "records/table_screen.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "platform/new_file.h"
#include "platform/user_files.h"
#include "game/level_setup.h"
#include "records/game_replay.h"
#include "records/journal_files.h"
#include "records/record_files.h"
#include "records/records_listing.h"
#include "records/table_drawing.h"
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"

namespace {

// The screen the table was opened from, to go back to exactly.
struct Origin {
    HandlerFunction screen = nullptr;
    HandlerFunction restore = nullptr;
    IDirectDrawSurface* shown = nullptr;   // a copy of what it showed
};

Origin origin;
std::unique_ptr<Picture> picture;
std::vector<GameRecord> rows;
int chosen = 0;
int justPlayed = -1;
std::string note;
bool watchAsked = false;   // Return was released: the watch starts on the next pass
bool watching = false;

const char* TablePictureName() { return EnglishTexts ? "ETABLE.PIX" : "TABLE.PIX"; }

bool OfferedHere() {
    for (HandlerFunction screen : {&TitleHandler, &MenuHandler1, &MenuHandler2, &MenuHandler3, &StartHandler,
                                   &GameOverHandler})
        if (ScreenHandler == screen) return true;
    return false;
}

void DrawTable() {
    if (picture) picture->Draw(BackBuffer, 0, 0);
    const bool kept = !rows.empty() && JournalKept(RecordsDirectory(), rows[static_cast<std::size_t>(chosen)]);
    DrawTableContents({rows, chosen, justPlayed, note, kept});
    PresentFrame();
}

void LoadTablePicture() { picture = std::make_unique<Picture>(TablePictureName(), 0, 0, ScreenWidth, ScreenHeight); }

void OpenTable() {
    PlayClickSound();
    origin.screen = ScreenHandler;
    origin.restore = RestoreHandler;
    origin.shown = CreateOffscreenSurface(ScreenWidth, ScreenHeight, DDSCAPS_OFFSCREENPLAIN);
    if (origin.shown) CopyScreen(origin.shown, PrimarySurface);
    rows = LoadRecords();
    chosen = justPlayed >= 0 && justPlayed < static_cast<int>(rows.size()) ? justPlayed : 0;
    note.clear();
    watchAsked = false;
    LoadTablePicture();
    DrawTable();
    ScreenHandler = TableHandler;
    RestoreHandler = TableRestoreHandler;
}

// Back to the screen as it was: its picture copied back, or, when the copy
// was lost with the other surfaces, rebuilt by its own restore.
void CloseTable() {
    PlayClickSound();
    ScreenHandler = origin.screen;
    RestoreHandler = origin.restore;
    if (origin.shown && origin.shown->IsLost() == DDResult::Ok) {
        CopyScreen(BackBuffer, origin.shown);
        PresentFrame();
    } else if (origin.restore) {
        origin.restore();
    }
    ReleaseTable();
}

void Choose(int row, int key) {
    PlayClickSound();
    WaitForKeysReleased({key});
    if (row < 0 || row >= static_cast<int>(rows.size()) || row == chosen) return;
    chosen = row;
    note.clear();
    DrawTable();
}

const char* MissingJournalNote() {
    return EnglishTexts ? "The journal of this game is missing." : "Die Aufzeichnung dieses Spiels fehlt.";
}

// The chosen game's journal played in the window, as --replay plays one.
void Watch() {
    const std::string path = KeptJournalPath(RecordsDirectory(), rows[static_cast<std::size_t>(chosen)]);
    std::error_code error;
    GameJournal journal;
    std::string why;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        note = MissingJournalNote();
    } else if (!LoadJournalFile(path, &journal, &why)) {
        note = EnglishTexts ? "The journal of this game cannot be played." : "Die Aufzeichnung ist nicht abspielbar.";
    } else {
        watching = true;
        BeginReplay(journal, true);
        return;
    }
    DrawTable();
}

// The chosen game's journal as a file of its own where the game was started,
// to send to someone (a browser downloads it and copies a link to it). An
// existing file of that name is never replaced.
void SaveChosen() {
    PlayClickSound();
    WaitForKeysReleased({'S'});
    if (rows.empty()) return;
    const GameRecord& record = rows[static_cast<std::size_t>(chosen)];
    const std::string path = KeptJournalPath(RecordsDirectory(), record);
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (path.empty() || !ReadUserFile(path, JournalMaxFileSize, &bytes)) {
        note = MissingJournalNote();
    } else {
        switch (CreateNewGameFile(record.journal.c_str(), bytes.data(), bytes.size(), &why)) {
        case NewFileResult::Written:
            note = (EnglishTexts ? "Saved as " : "Gespeichert als ") + record.journal;
            break;
        case NewFileResult::NameTaken:
            note = record.journal + (EnglishTexts ? " is there already." : " gibt es schon.");
            break;
        case NewFileResult::Failed:
            ReportSaveFailure(record.journal, why);
            note = EnglishTexts ? "The journal could not be saved." : "Die Aufzeichnung lie\xDF sich nicht speichern.";
            break;
        }
    }
    DrawTable();
}

}  // namespace

void TableHotKey() {
    if (ScreenHandler == TableHandler)
        CloseTable();
    else if (OfferedHere())
        OpenTable();
}

void TableHandler() {
    if (watchAsked) {
        // Every key message of the Return press has been served by now.
        watchAsked = false;
        Watch();
    } else if (IsKeyDown(VK_ESCAPE)) {
        CloseTable();
        WaitForKeysReleased({VK_ESCAPE});
    } else if (IsKeyDown(VK_RETURN)) {
        PlayClickSound();
        WaitForKeysReleased({VK_RETURN});
        watchAsked = !rows.empty();
    } else if (IsKeyDown('S')) {
        SaveChosen();
    } else if (IsKeyDown(VK_UP)) {
        Choose(chosen - 1, VK_UP);
    } else if (IsKeyDown(VK_DOWN)) {
        Choose(chosen + 1, VK_DOWN);
    }
}

void TableRestoreHandler() {
    LoadTablePicture();
    DrawTable();
}

bool WatchingFromTable() { return watching; }

void ReturnToTable() {
    watching = false;
    PlayTitleMusic();
    LoadTablePicture();   // a switch away during the game may have lost it
    DrawTable();
    ScreenHandler = TableHandler;
    RestoreHandler = TableRestoreHandler;
}

void NoteGameJustPlayed(int place) { justPlayed = place; }

void ReleaseTable() {
    ReleaseSurface(&origin.shown);
    picture.reset();
    rows.clear();
    watching = false;
    watchAsked = false;
}

void ResetTable() {
    origin = Origin();
    picture.release();   // the display it was made on is gone
    rows.clear();
    chosen = 0;
    justPlayed = -1;
    note.clear();
    watchAsked = watching = false;
}

int TableChosenRow() { return chosen; }

const std::string& TableNote() { return note; }
