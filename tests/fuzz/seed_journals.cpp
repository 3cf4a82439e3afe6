// Seeds of the journal target: journals with runs at their limit, every kind
// of event, and none at all.
#include "records/game_journal.h"
#include "seeds.h"

void SeedJournals() {
    GameJournal empty;
    empty.gameVersion = "1.0";
    Seed("journal", "empty.qrec", EncodeJournal(empty));

    GameJournal game = empty;
    game.seed = 12345;
    game.slowGraphics = 255;
    game.englishTexts = 1;
    for (int i = 0; i < 70000; ++i) AppendFrameKeys(&game, i < 65600 ? 0x0001 : 0x0010);
    game.events = {{0, JournalEventKind::GraphicsToggled, 0},
                   {100, JournalEventKind::PauseEnded, 2500},
                   {100, JournalEventKind::Restore, 1},
                   {70000, JournalEventKind::Restore, 0}};
    game.outcome = {1, 5300, 0, 240000, 0xFEDCBA9876543210ull};
    Seed("journal", "game.qrec", EncodeJournal(game));
}
