// The words written into the pictures that exist in both languages. The
// German ones address the player as "Sie", as the game's help does, and use
// English only for names and keys.
#pragma once

#include <vector>

struct Wording {
    const char* german;
    const char* english;
    const char* In(bool inEnglish) const { return inEnglish ? english : german; }
};

extern const Wording MenuItems[3];  // start, logos, quit
extern const Wording MenuHint;      // the keys of the menu
extern const Wording StartHeading;
extern const Wording StartGoal;
extern const Wording StartWarning;
extern const Wording StartKeyActions[6];  // what the keys of StartKeyNames do
extern const char* const StartKeyNames[6];
extern const Wording StartPrompt;
extern const Wording GameOverHeading;
extern const Wording GameOverLabels[3];  // score, level, best
extern const Wording GameOverKeys;
extern const Wording StatusLabels[4];  // filled, level, score, lives
extern const Wording TableHeading;     // the table of the ten best games
extern const Wording TableLabels[5];   // rank, score, level, date, time
extern const Wording MakersLine;

// Every wording above, for the checks of the texts.
std::vector<Wording> AllWordings();
