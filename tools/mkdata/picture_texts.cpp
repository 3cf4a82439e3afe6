#include "picture_texts.h"

#include <iterator>

// The order of entries matters in the arrays, since an entry is found by its position alone; the
// header names the meaning of the positions.
const Wording MenuItems[3] = {
    {"Spiel starten", "Start game"}, {"Logos", "Logos"}, {"Beenden", "Quit"}};
const Wording MenuHint = {"\u2191 \u2193  w\u00e4hlen     Return  best\u00e4tigen     Esc  beenden",
                          "\u2191 \u2193  choose     Return  confirm     Esc  quit"};
const Wording StartHeading = {"Bereit?", "Get ready!"};
const Wording StartGoal = {"Erobern Sie 75 % des Feldes und enth\u00fcllen Sie das Bild.",
                           "Claim 75 % of the field to reveal the picture."};
const Wording StartWarning = {"Halten Sie die Monster von Ihrer offenen Linie fern!",
                              "Keep the monsters away from your open line!"};
// Entry i belongs to entry i of StartKeyActions, so \"P\" at 1 goes with \"pause\" at 1. Both
// arrays must be reordered or extended together.
const char* const StartKeyNames[6] = {
    "\u2190 \u2191 \u2192 \u2193", "P", "Esc", "F1", "F2", "F8 / F9"};
const Wording StartKeyActions[6] = {
    {"bewegen und ziehen", "move and draw"}, {"Pause", "pause"},
    {"Spiel beenden", "end the game"},       {"Hilfe", "help"},
    {"Grafiktempo", "graphics speed"},       {"Musik / Effekte", "music / effects"},
};
const Wording StartPrompt = {"Return oder Leertaste startet das Spiel",
                             "Press Return or Space to start"};
const Wording GameOverHeading = {"Spiel vorbei", "Final result"};
const Wording GameOverLabels[3] = {{"Punkte", "Score"}, {"Level", "Level"}, {"Rekord", "Best"}};
const Wording GameOverKeys = {"Return, Leertaste oder Esc", "Return, Space or Esc"};
const Wording StatusLabels[4] = {
    {"Gef\u00fcllt", "Filled"}, {"Level", "Level"}, {"Punkte", "Score"}, {"Leben", "Lives"}};
const Wording TableHeading = {"Die zehn besten Spiele", "The ten best games"};
const Wording TableLabels[5] = {{"Platz", "Rank"},
                                {"Punkte", "Score"},
                                {"Level", "Level"},
                                {"Datum", "Date"},
                                {"Zeit", "Time"}};
const Wording MakersLine = {"entwickelt von den Quillory-Entwicklern",
                            "made by the Quillory developers"};

// The list is put together by hand, so a new single Wording must be added to the loop and a new
// array needs its own insert. StartKeyNames is left out because its entries are plain strings
// without a language pair. The copies hold only pointers to string literals, which stay valid for
// the whole run.
std::vector<Wording> AllWordings() {
    std::vector<Wording> all(std::begin(MenuItems), std::end(MenuItems));
    for (const Wording* one : {&MenuHint, &StartHeading, &StartGoal, &StartWarning, &StartPrompt,
                               &GameOverHeading, &GameOverKeys, &MakersLine, &TableHeading})
        all.push_back(*one);
    all.insert(all.end(), std::begin(StartKeyActions), std::end(StartKeyActions));
    all.insert(all.end(), std::begin(GameOverLabels), std::end(GameOverLabels));
    all.insert(all.end(), std::begin(StatusLabels), std::end(StatusLabels));
    all.insert(all.end(), std::begin(TableLabels), std::end(TableLabels));
    return all;
}
