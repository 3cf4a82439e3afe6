// The five kinds of monster: their records, counts, seeding and steps.
#pragma once

#include <cstdint>

constexpr int MaxMonstersPerKind = 25;
constexpr int MaxSnakeBody = 200;

// Bouncer, Eater and Chaser.
struct MonsterRecord {
    std::int32_t x, y;    // playfield pixel
    std::int32_t dx, dy;  // pixels per step
};

// Position and speed in eighths of a pixel.
struct DrifterRecord {
    std::int32_t x, y;
    std::int32_t dx, dy;
};

struct SnakeRecord {
    std::int32_t x, y;
    std::int32_t dx, dy;
    std::int32_t bodyLength;  // entries in use
    std::int32_t maxBody;
    std::int32_t bodyX[MaxSnakeBody];  // body pixels, newest first
    std::int32_t bodyY[MaxSnakeBody];
};

extern MonsterRecord Bouncers[MaxMonstersPerKind];  // bounce diagonally
extern SnakeRecord Snakes[MaxMonstersPerKind];      // leave a body behind
extern DrifterRecord Drifters[MaxMonstersPerKind];  // bounce in eighths of a pixel
extern MonsterRecord Eaters[MaxMonstersPerKind];    // clear claimed area
extern MonsterRecord Chasers[MaxMonstersPerKind];   // steer towards the player
extern std::int32_t BouncerCount;
extern std::int32_t SnakeCount;
extern std::int32_t DrifterCount;
extern std::int32_t EaterCount;
extern std::int32_t ChaserCount;

// Back to a fresh program's state: no monster, every record cleared.
void ResetMonsters();
void SeedMonsters(std::int32_t parameter);
void MoveMonsters();

void StepBouncer(MonsterRecord& m);
void StepSnake(SnakeRecord& s);
void StepDrifter(DrifterRecord& d);
void StepEater(MonsterRecord& m);
void StepChaser(MonsterRecord& m);
// The Eater's hole in claimed area, with a wall along its rim.
void EatAround(std::int32_t x, std::int32_t y);
