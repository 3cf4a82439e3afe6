#include "soak_bot.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/display/display.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"
#include "soak_claim.h"

namespace {

struct Direction {
    int key;
    std::int32_t dx, dy;
};
// Opposite directions are two apart.
constexpr Direction kDirections[4] = {
    {VK_RIGHT, 1, 0}, {VK_DOWN, 0, 1}, {VK_LEFT, -1, 0}, {VK_UP, 0, -1}};
constexpr int kNone = -1;
constexpr std::int32_t kSmallestSide = 12;
// How far beyond the smallest side a line may reach: it shrinks after each
// line a monster cut, and grows back after each capture, so the bot keeps
// its lines short where monsters crowd.
constexpr std::int32_t kLeastReach = 8, kMostReach = 180;

int Opposite(int direction) { return (direction + 2) % 4; }

// The line under way: in along `inward`, across along `across`, back out.
struct Line {
    int leg = 0;  // 0: none, 1: in, 2: across, 3: out
    int inward = 0, across = 1;
    std::int32_t depth = 0, width = 0;
    std::int32_t legX = 0, legY = 0;      // where the current leg began
    std::int32_t startX = 0, startY = 0;  // the line's first pixel
    std::int32_t claimedBefore = 0;
};

std::mt19937 random(20261215);  // its own generator: the game's draws stay the game's
int held = kNone;
Line line;
std::int32_t reach = kMostReach / 2;

int Draw(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

void Hold(int direction) {
    if (direction == held) return;
    const DWORD now = headless::Now();
    if (held != kNone) headless::ReleaseKey(kDirections[held].key, now);
    if (direction != kNone) headless::PressKey(kDirections[direction].key, now);
    held = direction;
}

bool FreeAt(int direction, std::int32_t distance) {
    const Direction& d = kDirections[direction];
    const PlayerRecord& p = PlayerState;
    return ReadPixel(LivePlayfield, p.x + d.dx * distance, p.y + d.dy * distance) == MarkFree;
}

bool AtLimit(int direction) {
    const Direction& d = kDirections[direction];
    const std::int32_t x = PlayerState.x + d.dx, y = PlayerState.y + d.dy;
    return x < 1 || y < 1 || x > ScreenWidth - 2 || y > ScreenHeight - 2;
}

std::int32_t Travelled(int direction) {
    const Direction& d = kDirections[direction];
    return std::abs((PlayerState.x - line.legX) * d.dx + (PlayerState.y - line.legY) * d.dy);
}

void BeginLeg(int leg, int direction) {
    line.leg = leg;
    line.legX = PlayerState.x;
    line.legY = PlayerState.y;
    Hold(direction);
}

// On claimed ground: heads for free area now and then, else wanders.
void Wander(std::int32_t maxArea) {
    if (maxArea >= 0 && maxArea < kSmallestSide * kSmallestSide) {
        Hold(kNone);  // the level is nearly won too early: stand still
        return;
    }
    if (held != kNone && FreeAt(held, 1)) return;
    std::vector<int> open;
    for (int d = 0; d < 4; ++d)
        if (FreeAt(d, 3)) open.push_back(d);
    if (!open.empty() && Draw(3) == 0) {
        Hold(open[Draw(static_cast<int>(open.size()))]);
        return;
    }
    if (held != kNone && !AtLimit(held) && Draw(40) != 0) return;
    int direction = Draw(4);
    while (AtLimit(direction)) direction = Draw(4);
    Hold(direction);
}

// The player has just stepped onto free area along the key it holds.
void StartLine(std::int32_t maxArea) {
    line.inward = held == kNone ? 1 : held;
    line.across = (line.inward + (Draw(2) == 0 ? 1 : 3)) % 4;
    line.depth = kSmallestSide + Draw(reach);
    line.width = kSmallestSide + Draw(reach * 3 / 2);
    if (maxArea >= 0)
        line.width = std::max(kSmallestSide, std::min(line.width, maxArea / line.depth));
    line.leg = 1;
    line.claimedBefore = ClaimedPixels;
    line.startX = PlayerState.startX;
    line.startY = PlayerState.startY;
    line.legX = PlayerState.startX;
    line.legY = PlayerState.startY;
    Hold(line.inward);
}

void EndLine() {
    const bool captured = ClaimedPixels > line.claimedBefore;
    reach = captured ? std::min(kMostReach, reach + 20) : std::max(kLeastReach, reach / 2);
    line.leg = 0;
}

// With every monster inside the rectangle, closing it would claim all the
// rest of the playfield at once.
bool MonstersAllInside() {
    const std::vector<FieldPoint> monsters = MonsterPixels();
    const std::int32_t left = std::min(line.startX, line.legX),
                       right = std::max(line.startX, line.legX);
    const std::int32_t top = std::min(line.startY, line.legY),
                       bottom = std::max(line.startY, line.legY);
    return !monsters.empty() &&
           std::all_of(monsters.begin(), monsters.end(), [&](const FieldPoint& m) {
               return m.x >= left && m.x <= right && m.y >= top && m.y <= bottom;
           });
}

void FollowLine(bool mayWin) {
    if (line.leg == 1 && Travelled(line.inward) >= line.depth)
        BeginLeg(2, line.across);
    else if (line.leg == 2 && Travelled(line.across) >= line.width)
        BeginLeg(3, Opposite(line.inward));
    if (line.leg == 3) Hold(!mayWin && MonstersAllInside() ? kNone : Opposite(line.inward));
}

}  // namespace

void ResetSteering() {
    line = Line();
    Hold(kNone);
}

void SteerPlayer(std::int32_t maxArea) {
    if (!LivePlayfield) return;
    if (!PlayerState.drawing) {
        if (line.leg != 0) EndLine();
        Wander(maxArea);
        return;
    }
    if (line.leg == 0) StartLine(maxArea);
    FollowLine(maxArea < 0);
}

void ReleaseSteeringKey() { Hold(kNone); }
