// The words that the data set's pictures show in both languages: the German
// ones speak to the player as the game's help does, with "Sie", and hold no
// English but names and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "picture_texts.h"

namespace {

// Words of a UTF-8 text: runs of ASCII letters and digits and of the
// Latin-1 letters (two bytes, the first 0xC3: umlauts and sharp s); arrows
// and other signs part words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            words.back() += text[i];
        } else if (c == 0xC3 && i + 1 < text.size()) {
            words.back() += text.substr(i++, 2);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

std::string Lower(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

bool HasLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(),
                       [](unsigned char c) { return std::isalpha(c) || c == 0xC3; });
}

}  // namespace

TEST(PictureTexts, GermanAddressesThePlayerWithSie) {
    const std::set<std::string> informal = {"du",     "dich",   "dir",    "dein",  "deine",
                                            "deinen", "deinem", "deiner", "deines"};
    int formal = 0;
    for (const Wording& wording : AllWordings())
        for (const std::string& word : Words(wording.german)) {
            EXPECT_EQ(informal.count(Lower(word)), 0u) << wording.german;
            formal += word == "Sie";
        }
    EXPECT_GE(formal, 2) << "the start picture tells the player what to do";
}

TEST(PictureTexts, GermanHoldsNoEnglishButNamesAndKeys) {
    // Keys are named as they are printed on them; the others are German too.
    const std::set<std::string> shared = {"return", "esc",   "p",    "s",  "f1",
                                          "f2",     "f3",    "f8",   "f9", "quillory",
                                          "level",  "logos", "pause"};
    std::set<std::string> english;
    for (const Wording& wording : AllWordings())
        for (const std::string& word : Words(wording.english)) english.insert(Lower(word));
    for (const Wording& wording : AllWordings()) {
        for (const std::string& word : Words(wording.german)) {
            const std::string lower = Lower(word);
            if (HasLetter(word) && !shared.count(lower)) {
                EXPECT_EQ(english.count(lower), 0u) << word << " in " << wording.german;
            }
        }
    }
}
