// Short whole games on the headless backend, each played from the title
// by a scripted player until it reaches a named goal: captures, an extra
// life, a life lost to each kind of monster, a level won into level 2.
// The player presses only keys, so each game is exactly what a journal of
// its keys replays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "replays/cutter.h"
#include "support/temp_workspace.h"

enum class Goal {
    Captures,   // several lines from wall to wall
    ExtraLife,  // the score crosses 5000 and a life is added
    DeathBy,    // a life lost to the given kind of monster
    LevelTwo,   // level 1 won, the picture looked at, level 2 played a while
};

struct Scenario {
    const char* name;
    DWORD clockStartMs;  // the clock when the program starts: the game's seed
    Goal goal;
    int kind;  // DeathBy: the MonsterKind
};

struct Outcome {
    int exitCode = -1;
    DWORD endMs = 0;  // virtual time at which the program ended
    int captures = 0;
    int extraLives = 0;
    int maxLives = 0;
    int deaths[MonsterKindCount] = {};
    int otherDeaths = 0;  // own line, or not told apart
    int levelsReached = 0;
    int levelTwoFrames = 0;  // frames played in the second level or later
    int finalScore = 0;
    bool backOnTitle = false;  // the game ended and the title came back
};

const std::vector<Scenario>& Scenarios();
// Virtual time after which play ends whatever happened: six minutes, more
// for a goal that lies as far away as level 8.
DWORD BudgetMs(const Scenario& scenario);
bool GoalReached(const Scenario& scenario, const Outcome& outcome);
// Called once the program has ended, while the files it kept for the
// player still exist: they live in the run's temporary workspace.
using AfterRun = std::function<void(const TempWorkspace&)>;
// Starts the program, plays the scenario and closes the program.
Outcome RunScenario(const Scenario& scenario, const AfterRun& afterRun = nullptr);
std::string Describe(const Outcome& outcome);
