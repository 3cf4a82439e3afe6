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
#include "game/level_setup.h"
#include "platform/new_file.h"
#include "platform/user_files.h"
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
    IDirectDrawSurface* shown = nullptr;  // a copy of what it showed
};

struct TableState {
    Origin origin;
    std::unique_ptr<Picture> picture;
    std::vector<GameRecord> rows;
    int chosen = 0;
    int justPlayed = -1;
    std::string note;
    bool watchAsked = false;  // Return was released: the watch starts on the next pass
    bool watching = false;
};

TableState table;

const GameRecord& ChosenRecord() { return table.rows[static_cast<std::size_t>(table.chosen)]; }

const char* TablePictureName() { return EnglishTexts ? "ETABLE.PIX" : "TABLE.PIX"; }

bool OfferedHere() {
    for (HandlerFunction screen : {&TitleHandler, &MenuHandler1, &MenuHandler2, &MenuHandler3,
                                   &StartHandler, &GameOverHandler})
        if (ScreenHandler == screen) return true;
    return false;
}

void DrawTable() {
    if (table.picture) table.picture->Draw(BackBuffer, 0, 0);
    const bool kept = !table.rows.empty() && JournalKept(RecordsDirectory(), ChosenRecord());
    DrawTableContents({table.rows, table.chosen, table.justPlayed, table.note, kept});
    PresentFrame();
}

void LoadTablePicture() {
    table.picture = std::make_unique<Picture>(TablePictureName(), 0, 0, ScreenWidth, ScreenHeight);
}

void OpenTable() {
    PlayClickSound();
    table.origin.screen = ScreenHandler;
    table.origin.restore = RestoreHandler;
    table.origin.shown = CreateOffscreenSurface(ScreenWidth, ScreenHeight, DDSCAPS_OFFSCREENPLAIN);
    if (table.origin.shown) CopyScreen(table.origin.shown, PrimarySurface);
    table.rows = LoadRecords();
    const int justPlayed = table.justPlayed;
    table.chosen =
        justPlayed >= 0 && justPlayed < static_cast<int>(table.rows.size()) ? justPlayed : 0;
    table.note.clear();
    table.watchAsked = false;
    LoadTablePicture();
    DrawTable();
    ScreenHandler = TableHandler;
    RestoreHandler = TableRestoreHandler;
}

// Back to the screen as it was: its picture copied back, or, when the copy
// was lost with the other surfaces, rebuilt by its own restore.
void CloseTable() {
    PlayClickSound();
    ScreenHandler = table.origin.screen;
    RestoreHandler = table.origin.restore;
    if (table.origin.shown && table.origin.shown->IsLost() == DDResult::Ok) {
        CopyScreen(BackBuffer, table.origin.shown);
        PresentFrame();
    } else if (table.origin.restore) {
        table.origin.restore();
    }
    ReleaseTable();
}

void Choose(int row, int key) {
    PlayClickSound();
    WaitForKeysReleased({key});
    if (row < 0 || row >= static_cast<int>(table.rows.size()) || row == table.chosen) return;
    table.chosen = row;
    table.note.clear();
    DrawTable();
}

const char* MissingJournalNote() {
    return EnglishTexts ? "The journal of this game is missing."
                        : "Die Aufzeichnung dieses Spiels fehlt.";
}

// The chosen game's journal played in the window, as --replay plays one.
void Watch() {
    const std::string path = KeptJournalPath(RecordsDirectory(), ChosenRecord());
    std::error_code error;
    GameJournal journal;
    std::string why;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        table.note = MissingJournalNote();
    } else if (!LoadJournalFile(path, &journal, &why)) {
        table.note = EnglishTexts ? "The journal of this game cannot be played."
                                  : "Die Aufzeichnung ist nicht abspielbar.";
    } else {
        table.watching = true;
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
    if (table.rows.empty()) return;
    const GameRecord& record = ChosenRecord();
    const std::string path = KeptJournalPath(RecordsDirectory(), record);
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (path.empty() || !ReadUserFile(path, JournalMaxFileSize, &bytes)) {
        table.note = MissingJournalNote();
    } else {
        switch (CreateNewGameFile(record.journal.c_str(), bytes.data(), bytes.size(), &why)) {
        case NewFileResult::Written:
            table.note = (EnglishTexts ? "Saved as " : "Gespeichert als ") + record.journal;
            break;
        case NewFileResult::NameTaken:
            table.note = record.journal + (EnglishTexts ? " is there already." : " gibt es schon.");
            break;
        case NewFileResult::Failed:
            ReportSaveFailure(record.journal, why);
            table.note = EnglishTexts ? "The journal could not be saved."
                                      : "Die Aufzeichnung lie\xDF sich nicht speichern.";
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
    if (table.watchAsked) {
        // Every key message of the Return press has been served by now.
        table.watchAsked = false;
        Watch();
    } else if (IsKeyDown(VK_ESCAPE)) {
        CloseTable();
        WaitForKeysReleased({VK_ESCAPE});
    } else if (IsKeyDown(VK_RETURN)) {
        PlayClickSound();
        WaitForKeysReleased({VK_RETURN});
        table.watchAsked = !table.rows.empty();
    } else if (IsKeyDown('S')) {
        SaveChosen();
    } else if (IsKeyDown(VK_UP)) {
        Choose(table.chosen - 1, VK_UP);
    } else if (IsKeyDown(VK_DOWN)) {
        Choose(table.chosen + 1, VK_DOWN);
    }
}

void TableRestoreHandler() {
    LoadTablePicture();
    DrawTable();
}

bool WatchingFromTable() { return table.watching; }

void ReturnToTable() {
    table.watching = false;
    PlayTitleMusic();
    LoadTablePicture();  // a switch away during the game may have lost it
    DrawTable();
    ScreenHandler = TableHandler;
    RestoreHandler = TableRestoreHandler;
}

void NoteGameJustPlayed(int place) { table.justPlayed = place; }

void ReleaseTable() {
    ReleaseSurface(&table.origin.shown);
    table.picture.reset();
    table.rows.clear();
    table.watching = false;
    table.watchAsked = false;
}

void ResetTable() {
    table.picture.release();  // the display it was made on is gone
    table = TableState{};
}

int TableChosenRow() { return table.chosen; }

const std::string& TableNote() { return table.note; }
