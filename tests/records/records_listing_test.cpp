// The records as the command line prints them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/records.h"
#include "records/records_listing.h"

namespace {

// Records made up in memory are turned into listing text and journal paths, with no file needed to
// exist. Dates are seconds since 1970 and are printed in UTC, and a journal name becomes a path
// only if it has the expected pattern.
GameRecord Game(std::int32_t score, std::int32_t level, std::int64_t date,
                const std::string& journal) {
    GameRecord record;
    record.score = score;
    record.level = level;
    record.date = date;
    record.journal = journal;
    return record;
}

TEST(RecordsListing, OneGameALineTabSeparatedWithTheJournalsFullPath) {
    // Equal scores still get their own numbers, 2 and 3. A game without a journal keeps its last
    // tab, so every line has five fields. The last date is the final second of year 9999.
    const std::vector<GameRecord> records = {
        Game(868, 3, 1765813639, "20251215T154719Z-868.qrec"),
        Game(120, 1, 0, ""),
        Game(120, 12, 253402300799, "20251215T154719Z-120-2.qrec"),
    };
    EXPECT_EQ(
        RecordsListing(records, "/home/p/.local/share/quillory"),
        "1\t868\t3\t2025-12-15T15:47:19Z\t/home/p/.local/share/quillory/journals/20251215T154719Z-868.qrec\n"
        "2\t120\t1\t1970-01-01T00:00:00Z\t\n"
        "3\t120\t12\t9999-12-31T23:59:59Z\t/home/p/.local/share/quillory/journals/20251215T154719Z-120-2.qrec\n");
    EXPECT_EQ(RecordsListing({}, "/x"), "");
}

TEST(RecordsListing, OnlyJournalNamesOfOurPatternBecomePaths) {
    for (const char* name : {"../../etc/passwd", "/etc/passwd", "x.qrec"})
        EXPECT_EQ(KeptJournalPath("/d", Game(1, 1, 0, name)), "") << name;
    EXPECT_EQ(KeptJournalPath("/d", Game(1, 1, 0, "20251215T154719Z-1.qrec")),
              "/d/journals/20251215T154719Z-1.qrec");
}

}  // namespace
