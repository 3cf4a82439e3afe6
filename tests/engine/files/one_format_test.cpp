// The ONE archive layout: what is written, and what a damaged directory yields.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/files/one_format.h"

namespace {

// Builds small ONE archives in memory and reads their directories back, to pin down the byte
// layout and what the reader makes of damaged input. Text becomes member bytes through Data,
// BuildOneArchive lays out header, entries and data, and the tests check the raw bytes or change
// them before ReadOneDirectory fills a list of members. A false return means that the buffer is no
// archive, while a damaged entry only shortens the list.
std::vector<std::uint8_t> Data(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(OneFormat, BuildsHeaderScrambledNamesAndDataInOrder) {
    auto archive = BuildOneArchive({{"A.PIX", Data("first")}, {"SOUND\\B.MOD", Data("xy")}});
    ASSERT_EQ(archive.size(), OneHeaderSize + 2 * OneEntrySize + 7);
    EXPECT_EQ(archive[0], 'O');
    EXPECT_EQ(archive[1], 'O');
    EXPECT_EQ(archive[2], 2);
    EXPECT_EQ(archive[5], 0);
    // With a mask of 0 the names would be stored plain, and the scrambling checks below would
    // prove nothing.
    ASSERT_NE(NameMask, 0);
    // Names are scrambled byte by byte and end with an unscrambled 0.
    const std::uint8_t* entry = archive.data() + OneHeaderSize;
    EXPECT_EQ(entry[0], std::uint8_t('A' ^ NameMask));
    EXPECT_EQ(entry[5], 0);
    EXPECT_EQ(std::memcmp(entry, "A.PIX", 5) == 0, false);

    std::vector<OneMember> members;
    ASSERT_TRUE(ReadOneDirectory(archive.data(), archive.size(), members));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, "A.PIX");
    EXPECT_EQ(members[0].offset, OneHeaderSize + 2 * OneEntrySize);
    EXPECT_EQ(members[0].size, 5u);
    EXPECT_EQ(members[1].name, "SOUND\\B.MOD");
    // Offsets count from the start of the archive, and the data follow one another without
    // padding: "first" takes 5 bytes, so "xy" starts 5 further on.
    EXPECT_EQ(members[1].offset, members[0].offset + 5);
    EXPECT_EQ(std::string(archive.begin() + members[1].offset, archive.end()), "xy");
}

TEST(OneFormat, SignatureMustBeTwoEqualLetters) {
    auto archive = BuildOneArchive({{"X", Data("1")}});
    struct Case {
        std::uint8_t a, b;
        bool archive;
    };
    for (Case c : {Case{'O', 'O', true}, Case{'o', 'o', true}, Case{'O', 'o', false},
                   Case{'o', 'O', false}, Case{'P', 'K', false}}) {
        archive[0] = c.a;
        archive[1] = c.b;
        std::vector<OneMember> members;
        EXPECT_EQ(ReadOneDirectory(archive.data(), archive.size(), members), c.archive)
            << c.a << c.b;
        EXPECT_EQ(members.size(), c.archive ? 1u : 0u);
    }
}

TEST(OneFormat, DamagedEntriesArePassedOver) {
    auto archive =
        BuildOneArchive({{"GOOD1", Data("aa")}, {"BAD", Data("bb")}, {"GOOD2", Data("cc")}});
    std::uint8_t* bad = archive.data() + OneHeaderSize + OneEntrySize;
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&, std::uint8_t*);
        std::size_t left;
    };
    // The entry fields are little-endian: byte 3 after the name is the offset's highest, and byte
    // 6 is the size's third, so a 1 there adds 65536. Byte 5 of the archive holds the count's sign
    // bit. A bad count still returns true.
    const Case cases[] = {
        {"name without terminator",
         [](auto&, std::uint8_t* e) { std::memset(e, 'Z', OneNameSize); }, 2},
        {"offset beyond the file", [](auto&, std::uint8_t* e) { e[OneNameSize + 3] = 0x7F; }, 2},
        {"size beyond the file", [](auto&, std::uint8_t* e) { e[OneNameSize + 6] = 0x01; }, 2},
        {"count larger than the directory", [](auto& a, std::uint8_t*) { a[2] = 200; }, 3},
        {"negative count", [](auto& a, std::uint8_t*) { a[5] = 0x80; }, 0},
        {"zero count", [](auto& a, std::uint8_t*) { a[2] = 0; }, 0},
    };
    for (const Case& c : cases) {
        auto copy = archive;
        // Each case damages its own copy, so the entry's position is carried over as a distance
        // from the start of the buffer.
        c.damage(copy, copy.data() + (bad - archive.data()));
        std::vector<OneMember> members;
        EXPECT_TRUE(ReadOneDirectory(copy.data(), copy.size(), members)) << c.what;
        EXPECT_EQ(members.size(), c.left) << c.what;
    }
    // A directory cut in the middle of an entry keeps the entries before it.
    std::vector<OneMember> members;
    EXPECT_TRUE(ReadOneDirectory(archive.data(), OneHeaderSize + OneEntrySize + 10, members));
    EXPECT_TRUE(members.empty());  // the first member's data lie beyond the cut
    EXPECT_FALSE(ReadOneDirectory(archive.data(), 5, members));
}

TEST(OneFormat, NamesThatCannotBeStoredAreRefused) {
    // A character equal to the mask would be scrambled to 0 and read back as the name's end.
    std::string mask(1, char(NameMask));
    for (const std::string& name :
         {std::string(), std::string(1024, 'A'), std::string("A\0B", 3), "A" + mask}) {
        EXPECT_FALSE(IsValidOneName(name));
        EXPECT_THROW(BuildOneArchive({{name, Data("x")}}), std::invalid_argument);
    }
    EXPECT_TRUE(IsValidOneName(std::string(1023, 'A')));
    EXPECT_TRUE(IsValidOneName("SOUND\\SPIEL.MOD"));
}

TEST(OneFormat, SizeZeroMemberAndEmptyArchive) {
    auto archive = BuildOneArchive({{"EMPTY", {}}});
    std::vector<OneMember> members;
    ASSERT_TRUE(ReadOneDirectory(archive.data(), archive.size(), members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].size, 0u);
    // An empty member at the end has an offset equal to the archive's size, so the reader's range
    // check must let that through.
    EXPECT_EQ(members[0].offset, archive.size());
    auto none = BuildOneArchive({});
    EXPECT_EQ(none.size(), OneHeaderSize);
    // The list still holds EMPTY from the read before, so an empty result also shows that the
    // reader clears it.
    EXPECT_TRUE(ReadOneDirectory(none.data(), none.size(), members));
    EXPECT_TRUE(members.empty());
}

}  // namespace
