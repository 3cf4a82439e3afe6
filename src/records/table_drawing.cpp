/*
 * Paints the table's text onto the back buffer. DrawTableContents loads the font, draws each row
 * through DrawRow, then the note and the line of keys, and gives the font back at the end. What is
 * shown comes from the contents passed in, apart from the language, which is read from
 * EnglishTexts.
 */
#include "records/table_drawing.h"

#include <cstdio>
#include <ctime>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/display/text_font.h"
#include "engine/files/pixels.h"
#include "records/table_keys.h"
#include "records/table_layout.h"
#include "shared/app_state.h"

namespace {

// The date and time a game ended, in the player's time zone and manner.
std::string LocalTime(std::int64_t date, const char* format) {
    const std::time_t seconds = static_cast<std::time_t>(date);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[32];
    // strftime returns 0 when the result does not fit, and the buffer's contents are then
    // unspecified, so an empty text is used instead.
    return std::strftime(text, sizeof text, format, &parts) ? text : "";
}

std::string Padded(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void DrawRow(const TextFont& font, const TableContents& contents, int row) {
    const GameRecord& record = contents.rows[static_cast<std::size_t>(row)];
    const std::int32_t top = TableFirstRowTop + row * TableRowStep, textTop = top + TableTextDrop;
    // The bar is filled before any text of the row, or it would cover the letters.
    if (row == contents.chosen)
        FillBox(BackBuffer, TableBarLeft, top, TableBarRight, top + TableRowStep,
                SamplePixel(44, 52, 120));
    DrawTextLine(font, TextFaceLines, BackBuffer, TableRankRight, textTop,
                 std::to_string(row + 1) + ".", TextAlign::Right);
    // Four texts for five columns: the rank was drawn above, so column i takes texts[i - 1]. A
    // score of 1234 shows as 001234; one of more than six digits is shown whole.
    const std::string texts[TableColumnCount - 1] = {
        Padded("%6.6d", static_cast<int>(record.score)),
        Padded("%3.3d", static_cast<int>(record.level)),
        LocalTime(record.date, EnglishTexts ? "%Y-%m-%d" : "%d.%m.%Y"),
        LocalTime(record.date, "%H:%M")};
    for (int i = 1; i < TableColumnCount; ++i)
        DrawTextLine(font, TextFaceLines, BackBuffer, TableColumnCentres[i], textTop, texts[i - 1],
                     TextAlign::Centre);
    if (row == contents.justPlayed)
        DrawTextLine(font, TextFaceLines, BackBuffer, TableBarRight - TableMarkMargin, textTop,
                     EnglishTexts ? "NEW" : "NEU", TextAlign::Right);
}

}  // namespace

void DrawTableContents(const TableContents& contents) {
    TextFont font;
    LoadTextFont(&font);
    const int count = static_cast<int>(contents.rows.size());
    for (int row = 0; row < count; ++row) DrawRow(font, contents, row);
    // The message takes the fifth row's place, its cells starting at 147 + 4 * 24 + 2 = 245.
    if (count == 0)
        DrawTextLine(
            font, TextFaceLines, BackBuffer, ScreenWidth / 2,
            TableFirstRowTop + 4 * TableRowStep + TableTextDrop,
            EnglishTexts ? "No games in the table yet." : "Noch keine Spiele in der Liste.",
            TextAlign::Centre);
    DrawTextLine(font, TextFaceLines, BackBuffer, ScreenWidth / 2, TableNoteTop, contents.note,
                 TextAlign::Centre);
    DrawTextLine(font, TextFaceKeys, BackBuffer, ScreenWidth / 2, TableKeysTop,
                 TableKeysText(count, contents.journalKept), TextAlign::Centre);
    ReleaseTextFont(&font);
}
