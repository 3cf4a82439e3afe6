// A scripted player that claims the playfield in straight lines, the way a
// careful human does: it walks on claimed ground, picks the line that wins
// the most area for its time among those no monster is predicted to touch,
// and draws it; with an Eater about it also draws small boxes beside the
// claimed ground. Told to hunt a kind of monster, it instead draws lines
// into that kind's path, and waits for a Chaser to come to it.
//
// It works on a lattice of every third column and row through the
// player's start, (320, 1): the player moves three pixels a frame, so
// holding one arrow key for a frame leads from one lattice point to the
// next, and every line it draws lies on the lattice.
#pragma once

#include <cstdint>
#include <vector>

#include "replays/forecast.h"

class Cutter {
public:
    // hunted < 0: play safely; otherwise a MonsterKind to run into.
    explicit Cutter(int hunted = -1) : hunted_(hunted) {}
    // The arrow key to hold through the next frame of play (0: none).
    int NextKey();
    // The plan no longer fits: a life was lost or a level began.
    void Restart();

private:
    struct Plan {
        std::vector<int> walk;                // keys, one a frame, to the line's start
        std::int32_t startX = 0, startY = 0;  // lattice point the line starts from
        int dir = 0;                          // index into the four directions
        int length = 0;                       // steps to the first claimed pixel; 0: no plan
        std::vector<int> draw;                // a box's keys, one a frame; empty: a straight line
        scripted::Box box{};
    };

    void Forget();
    bool Replan();
    bool StillSafe() const;
    int MeetChaser();

    int hunted_;
    Plan plan_;
    std::size_t next_ = 0;
    int waited_ = 0;
    int lastDir_ = 1;           // the direction of the line being drawn
    std::vector<int> drawing_;  // the keys of the box being drawn
    std::size_t drawn_ = 0;
    int chaserWait_ = 0;
};
