// Games recorded on the headless backend and played back there: whole runs
// of the program from WinMain with a script of keys and activations, and
// the journal they leave behind replayed on a fresh display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "records/game_journal.h"
#include "support/temp_workspace.h"

// Runs the program to its end in the workspace (its data set linked) with
// the script's input on the headless backend set up so, and returns the
// last.qrec it saved (empty if none).
std::vector<std::uint8_t> RecordSession(const TempWorkspace& workspace,
                                        const std::function<void()>& script,
                                        const headless::Config& config = headless::Config());
// Records ScriptShortGame, then readies the program to start into its replay
// in the window (--replay), with the journals it kept removed. The journal
// may be changed before it is replayed.
GameJournal ReplayShortGameInTheWindowNext(const TempWorkspace& workspace,
                                           void (*change)(GameJournal*) = nullptr);
// VerifyReplay on a fresh headless display in the given pixel layout.
bool VerifyOnHeadless(const std::vector<std::uint8_t>& journal, std::string* report,
                      std::string* why, int greenBits = 6);

// Scripts for RecordSession. From the title into a game: Return three times.
void ScriptStartGame();
// A game with two captures, a pause, a switch away that loses the surfaces,
// F2, and Escape into the game-over picture; the program then ends.
void ScriptShortGame();
// A game left by closing the window during a pause.
void ScriptClosedInPause();
