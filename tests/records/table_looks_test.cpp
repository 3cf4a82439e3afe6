// What the table of the best games writes over its picture, read back from
// the screen: its keys line offers only what can be done, its texts are in
// the text font, and the mark of the game just played has room in its bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/files/pixels.h"
#include "records/table_layout.h"
#include "support/fresh_state.h"
#include "support/pix_fixture.h"
#include "support/screen_session.h"
#include "support/text_font_fixture.h"

namespace {

const char* const RecordsFile = "share/quillory/records";
const char* const BestJournal = "share/quillory/journals/20261201T100000Z-5000.qrec";
const char* const Header = "quillory records 1\n";
const char* const BestWithJournal = "5000 2 2026-12-01T10:00:00Z 20261201T100000Z-5000.qrec\n";
// Its journal is named but not there.
const char* const SecondNamed = "4000 2 2026-12-02T10:00:00Z 20261202T100000Z-4000.qrec\n";
const char* const ThirdWithout = "3000 1 2026-12-03T10:00:00Z -\n";

class TableLooks : public ::testing::Test {
protected:
    // A program as if just started, in a workspace of its own, in English or German.
    void Fresh(bool english) {
        workspace.reset();
        workspace = std::make_unique<TempWorkspace>();
        workspace->LinkDataSet();
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", english ? "en_US.UTF-8" : "de_DE.UTF-8", 1);
        ResetGameState();
        headless::Reset();
    }
    // The test font and plain pictures behind it, so texts read back exactly.
    void UseTestFont() {
        workspace->WriteFile("TEXTFONT.PIX", TestTextFont());
        const std::string plain = MakePix(
            640, 480, [](int, int) { return 1; }, [](int i) { return i ? 0x000010u : 0u; });
        workspace->WriteFile("TABLE.PIX", plain);
        workspace->WriteFile("ETABLE.PIX", plain);
    }
    void Run(DWORD closeAtMs) {
        headless::CloseWindow(closeAtMs);
        EXPECT_EQ(RunProgram(), 0);
    }
    std::unique_ptr<TempWorkspace> workspace;
};

// The text along the middle of a line of the test font whose cells start at top.
std::string LineAt(std::int32_t top) { return ShownText(top + TestGlyphMiddle, 0, ScreenWidth); }

TEST_F(TableLooks, TheKeysLineOffersOnlyWhatCanBeDone) {
    const std::string all = "\x18 \x19  choose    Return  watch    S  save    Esc / F3  back";
    struct Case {
        const char* what;
        bool english;
        std::string records;  // the lines below the header
        bool journal;         // the best game's journal is there
        int downs;            // rows chosen below the best
        std::string keys;
    };
    const Case cases[] = {
        {"an empty table", true, "", false, 0, "Esc / F3  back"},
        {"one game, no journal kept", true, ThirdWithout, false, 0, "Esc / F3  back"},
        {"one game, its journal there", true, BestWithJournal, true, 0,
         "Return  watch    S  save    Esc / F3  back"},
        {"three games, the chosen one's journal there", true,
         std::string(BestWithJournal) + SecondNamed + ThirdWithout, true, 0, all},
        {"three games, the chosen one's journal named but gone", true,
         std::string(BestWithJournal) + SecondNamed + ThirdWithout, true, 1,
         "\x18 \x19  choose    Esc / F3  back"},
        {"three games, none kept for the chosen one", true,
         std::string(BestWithJournal) + SecondNamed + ThirdWithout, true, 2,
         "\x18 \x19  choose    Esc / F3  back"},
        {"German, an empty table", false, "", false, 0,
         "Esc / F3  zur\xFC"
         "ck"},
        {"German, three games", false, std::string(BestWithJournal) + SecondNamed + ThirdWithout,
         true, 0,
         "\x18 \x19  w\xE4hlen    Return  ansehen    S  speichern    Esc / F3  zur\xFC"
         "ck"},
    };
    for (const Case& c : cases) {
        Fresh(c.english);
        UseTestFont();
        if (!c.records.empty()) workspace->WriteFile(RecordsFile, Header + c.records);
        if (c.journal) workspace->WriteFile(BestJournal, "a journal");
        headless::TapKey(VK_F3, 500);
        DWORD at = 900;
        for (int i = 0; i < c.downs; ++i, at += 400) headless::TapKey(VK_DOWN, at);
        static std::string keys;
        headless::At(at + 300, [] { keys = LineAt(TableKeysTop); });
        Run(at + 500);
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

// Wider gaps than a double space as a double space: the gaps between the
// columns depend on the widths of the texts in them.
std::string Squeezed(const std::string& text) {
    std::string squeezed;
    for (char c : text)
        if (c != ' ' || squeezed.size() < 2 || squeezed.compare(squeezed.size() - 2, 2, "  ") != 0)
            squeezed += c;
    return squeezed;
}

// The table's sentences are set in the text font, as its rows are.
TEST_F(TableLooks, ItsTextsAreInTheTextFont) {
    struct Case {
        const char* what;
        bool english;
        std::string records;
        std::int32_t top;  // the line's cells
        std::string text;
    };
    const std::int32_t middleRow = TableFirstRowTop + 4 * TableRowStep + TableTextDrop;
    const Case cases[] = {
        {"an empty table", true, "", middleRow, "No games in the table yet."},
        {"an empty table, German", false, "", middleRow, "Noch keine Spiele in der Liste."},
        {"the journal named but gone", true, SecondNamed, TableNoteTop,
         "The journal of this game is missing."},
        {"the journal named but gone, German", false, SecondNamed, TableNoteTop,
         "Die Aufzeichnung dieses Spiels fehlt."},
        {"a row", true, SecondNamed, TableFirstRowTop + TableTextDrop,
         "1.  004000  002  2026-12-02  10:00"},
    };
    const char* zone = std::getenv("TZ");
    const std::string oldZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    for (const Case& c : cases) {
        Fresh(c.english);
        UseTestFont();
        if (!c.records.empty()) workspace->WriteFile(RecordsFile, Header + c.records);
        headless::TapKey(VK_F3, 500);
        headless::TapKey(VK_RETURN, 900);  // in a table with a row: watch it
        static std::string shown;
        headless::At(1500, [&c] { shown = LineAt(c.top); });
        Run(1700);
        EXPECT_EQ(Squeezed(shown), c.text) << c.what;
    }
    if (zone)
        setenv("TZ", oldZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// With the game's own font: the mark of the game just played lies inside
// its bar, clear of both its ends and its edges, in both languages.
TEST_F(TableLooks, TheMarkOfTheGameJustPlayedHasRoomInItsBar) {
    constexpr int Margin = 6;
    for (bool english : {true, false}) {
        Fresh(english);
        workspace->WriteFile(RecordsFile,
                             std::string(Header) + BestWithJournal + SecondNamed + ThirdWithout);
        // A game without a point: the fourth, chosen and marked.
        headless::TapKey(VK_RETURN, 500);
        headless::TapKey(VK_RETURN, 1000);
        headless::TapKey(VK_RETURN, 1500);
        headless::TapKey(VK_ESCAPE, 2500);
        headless::TapKey(VK_F3, 3500);
        static int left, right, top, bottom, barEnd;
        headless::At(3900, [] {
            const std::uint16_t bar = SamplePixel(44, 52, 120);
            const std::int32_t rowTop = TableFirstRowTop + 3 * TableRowStep;
            left = right = top = bottom = -1;
            // Right of the time, which is far narrower than 60 pixels.
            for (int y = rowTop; y < rowTop + TableRowStep; ++y)
                for (int x = TableColumnCentres[4] + 30; x < TableBarRight; ++x) {
                    if (headless::VisiblePixel(x, y) == bar) continue;
                    left = left < 0 ? x : std::min(left, x), right = std::max(right, x);
                    top = top < 0 ? y - rowTop : top, bottom = y - rowTop;
                }
            barEnd = headless::VisiblePixel(TableBarRight - 1, rowTop + 1) == bar &&
                     headless::VisiblePixel(TableBarRight, rowTop + 1) != bar;
        });
        Run(4100);
        EXPECT_TRUE(barEnd) << english << ": the bar ends where the layout says";
        EXPECT_GT(right - left, 20) << english << ": the mark is there";
        EXPECT_LE(right, TableBarRight - 1 - Margin) << english;
        EXPECT_GE(top, 2) << english;
        EXPECT_LE(bottom, TableRowStep - 3) << english;
    }
}

}  // namespace
