/*
 * Plays scripted games through WinMain on the headless backend and tallies what happens in them.
 * RunScenario queues the keys that lead from the title into a game, then starts a chain of ticks
 * that runs alongside the program. Each tick looks at the active screen handler: in a game it
 * compares the player's state with the last frame seen and asks the cutter for the next key, and
 * later it leaves the game-over picture and closes the window on the title. GoalReached judges the
 * Outcome filled on the way, both during play and in the tests.
 */
#include "replays/scenarios.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/entry.h"
#include "game/game_frame.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"

namespace {

constexpr int kBouncer = static_cast<int>(MonsterKind::Bouncer);
constexpr int kSnake = static_cast<int>(MonsterKind::Snake);
constexpr int kDrifter = static_cast<int>(MonsterKind::Drifter);

// Level 2's 200 frames in five seconds make 25 ms a frame, so a tap of 60 ms spans at least two
// frames.
constexpr DWORD kTapMs = 60;
constexpr std::int32_t kLevelTwoFrames = 200;  // five seconds of level 2

// Which monster of the four drawn alike the player ran into: the nearest.
int NearestMarkedMonster(std::int32_t x, std::int32_t y) {
    // Bouncer is also the answer when there is no mover other than snakes. Of two monsters equally
    // near, the first in the list wins.
    int best = kBouncer;
    std::int64_t bestDistance = INT64_MAX;
    for (const Mover& m : Movers()) {
        if (m.kind == MonsterKind::Snake) continue;
        const std::int64_t dx = m.PixelX() - x, dy = m.PixelY() - y;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = static_cast<int>(m.kind);
        }
    }
    return best;
}

// A result of -1 makes Observe count the death under otherDeaths.
int KindOf(LifeTaker taker, std::int32_t x, std::int32_t y) {
    switch (taker) {
    case LifeTaker::Bouncer: return kBouncer;
    case LifeTaker::Snake: return kSnake;
    case LifeTaker::Drifter: return kDrifter;
    case LifeTaker::Eater: return static_cast<int>(MonsterKind::Eater);
    case LifeTaker::Chaser: return static_cast<int>(MonsterKind::Chaser);
    case LifeTaker::MonsterPixel: return NearestMarkedMonster(x, y);
    default: return -1;
    }
}

// One scripted game: watches the program every millisecond of virtual
// time and acts once after each frame, as a player at the keys would.
class Run {
public:
    // The scenario is kept by reference and must outlive the run. The cutter gets a monster kind
    // for a DeathBy goal and -1 for other goals.
    explicit Run(const Scenario& scenario)
        : scenario_(scenario), cutter_(scenario.goal == Goal::DeathBy ? scenario.kind : -1) {}

    void Tick() {
        if (ScreenHandler == &GameFrame && GameInProgress) {
            Play();
        } else if (ScreenHandler == &GameOverHandler) {
            LeaveGameOver();
        } else if (ScreenHandler == &TitleHandler && played_) {
            headless::CloseWindow(headless::Now() + 200);
            outcome_.backOnTitle = true;
            return;  // the last tick
        }
        headless::At(headless::Now() + 1, [this] { Tick(); });
    }

    Outcome& Result() { return outcome_; }

private:
    // At most one key is down at a time: the old one is released before the new one is pressed,
    // and key 0 just releases.
    void Hold(int key) {
        if (key == held_) return;
        if (held_) headless::ReleaseKey(held_, headless::Now());
        if (key) headless::PressKey(key, headless::Now());
        held_ = key;
    }

    void Play() {
        played_ = true;
        // The level sits in the upper 32 bits, so a frame counter that repeats in the next level
        // still makes a new value: level index 1, frame 5 gives 4294967301. Ticks that find the
        // same value do nothing.
        const std::int64_t frame = std::int64_t(LevelIndex) << 32 | std::uint32_t(FrameCounter);
        if (frame == lastFrame_ || ending_) return;
        lastFrame_ = frame;
        if (ViewerActive) {
            LookAtPicture();
            return;
        }
        viewerFrames_ = 0;
        // This comes first because GoalReached needs this frame's counts, and a restart of the
        // cutter must precede its NextKey.
        Observe();
        if (GoalReached(scenario_, outcome_) || headless::Now() > BudgetMs(scenario_)) {
            Hold(0);
            headless::TapKey(VK_ESCAPE, headless::Now(), kTapMs);
            ending_ = true;
            return;
        }
        Hold(cutter_.NextKey());
    }

    // The picture of the won level: a look, Return to stop the drift,
    // Return again for the next level.
    void LookAtPicture() {
        Hold(0);
        ++viewerFrames_;
        // Each count is passed once per picture, so each Return is tapped once; Play sets the
        // count back to 0 when the level goes on.
        if (viewerFrames_ == 40 || viewerFrames_ == 60)
            headless::TapKey(VK_RETURN, headless::Now(), kTapMs);
    }

    void Observe() {
        const PlayerRecord& p = PlayerState;
        Outcome& o = outcome_;
        if (LevelIndex + 1 > o.levelsReached) {
            if (o.levelsReached > 0) cutter_.Restart();
            o.levelsReached = LevelIndex + 1;
        }
        // lives_ is -1 until a first frame has been seen, so the starting lives count neither as
        // lost nor as gained.
        if (lives_ >= 0 && p.lives < lives_) {
            // lastX_ and lastY_ still hold the place from the previous observation; they are
            // updated further down.
            const int kind = KindOf(LastLifeTaker, lastX_, lastY_);
            if (kind >= 0)
                ++o.deaths[kind];
            else
                ++o.otherDeaths;
            cutter_.Restart();
        } else if (drawing_ && !p.drawing) {
            // A line that ends in the same frame as a lost life is counted as a death, not as a
            // capture.
            ++o.captures;
        }
        if (lives_ >= 0 && p.lives > lives_) ++o.extraLives;
        lives_ = p.lives;
        drawing_ = p.drawing != 0;
        lastX_ = p.x;
        lastY_ = p.y;
        o.maxLives = std::max(o.maxLives, static_cast<int>(p.lives));
        o.finalScore = p.score;
        if (LevelIndex >= 1) o.levelTwoFrames = std::max<int>(o.levelTwoFrames, FrameCounter);
    }

    void LeaveGameOver() {
        Hold(0);
        // Ticks keep arriving every millisecond while the picture is up; leaving_ limits them to
        // one Return.
        if (leaving_) return;
        Observe();  // the frame that ended the game, maybe with the last life
        headless::TapKey(VK_RETURN, headless::Now() + 300, kTapMs);
        leaving_ = true;
    }

    const Scenario& scenario_;
    Cutter cutter_;
    Outcome outcome_;
    int held_ = 0;
    std::int64_t lastFrame_ = -1;
    int viewerFrames_ = 0;
    int lives_ = -1;
    bool drawing_ = false;
    std::int32_t lastX_ = 0, lastY_ = 0;
    bool played_ = false, ending_ = false, leaving_ = false;
};

}  // namespace

// Clock starts found by the search in scenario_search_test.cpp. Chasers
// first come in level 8, more than eight minutes into this player's game.
const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> table = {
        {"captures", 1003, Goal::Captures, -1},
        {"extra_life", 1000, Goal::ExtraLife, -1},
        {"death_bouncer", 1005, Goal::DeathBy, kBouncer},
        {"death_snake", 1006, Goal::DeathBy, kSnake},
        {"death_drifter", 1004, Goal::DeathBy, kDrifter},
        {"death_eater", 1012, Goal::DeathBy, static_cast<int>(MonsterKind::Eater)},
        {"level_two", 1011, Goal::LevelTwo, -1},
        {"death_chaser", 1020, Goal::DeathBy, static_cast<int>(MonsterKind::Chaser)},
    };
    return table;
}

// Gives 360000 ms, or 900000 ms for the chaser goal.
DWORD BudgetMs(const Scenario& s) {
    const bool levelEight =
        s.goal == Goal::DeathBy && s.kind == static_cast<int>(MonsterKind::Chaser);
    return (levelEight ? 15 : 6) * 60 * 1000;
}

bool GoalReached(const Scenario& s, const Outcome& o) {
    switch (s.goal) {
    case Goal::Captures: return o.captures >= 4 && o.finalScore > 0;
    case Goal::ExtraLife: return o.extraLives >= 1 && o.finalScore >= 5000;
    // The range check guards the index into deaths, since other goals carry the kind -1.
    case Goal::DeathBy: return s.kind >= 0 && s.kind < MonsterKindCount && o.deaths[s.kind] >= 1;
    case Goal::LevelTwo: return o.levelsReached >= 2 && o.levelTwoFrames >= kLevelTwoFrames;
    }
    return false;
}

Outcome RunScenario(const Scenario& scenario, const AfterRun& afterRun) {
    TempWorkspace workspace;
    workspace.LinkDataSet();
    headless::Config config;
    config.clockStartMs = scenario.clockStartMs;
    // One minute beyond the play budget, so that Play can end the game with Escape and the run can
    // still get back to the title.
    config.timeLimitMs = BudgetMs(scenario) + 60 * 1000;
    headless::Reset(config);
    // The title, the start item of the menu, the start picture.
    for (DWORD at : {500u, 1000u, 1500u}) headless::TapKey(VK_RETURN, at);
    // The scheduled ticks refer to this object, so it must live until WinMain has returned.
    Run run(scenario);
    headless::At(1600, [&run] { run.Tick(); });
    run.Result().exitCode = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    run.Result().endMs = headless::Now();
    if (afterRun) afterRun(workspace);
    return run.Result();
}

std::string Describe(const Outcome& o) {
    std::ostringstream out;
    out << "captures " << o.captures << ", extra lives " << o.extraLives << ", max lives "
        << o.maxLives << ", deaths";
    for (int k = 0; k < MonsterKindCount; ++k)
        out << ' ' << MonsterKindName(static_cast<MonsterKind>(k)) << '=' << o.deaths[k];
    out << " other=" << o.otherDeaths << ", levels " << o.levelsReached << ", score "
        << o.finalScore << ", ended at " << o.endMs << " ms, exit " << o.exitCode
        << (o.backOnTitle ? "" : ", title not reached");
    return out.str();
}
