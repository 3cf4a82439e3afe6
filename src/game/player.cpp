/*
 * Moves the player, follows the line it draws and keeps lives and score. StepPlayer moves first
 * and then decides by the pixel now under the player: free ground starts or continues a line, a
 * trail or monster mark costs a life, and claimed ground closes the line and captures area.
 * Monster steps call LoseLife as well, so it also resets position and line.
 */
#include "game/player.h"

#include <algorithm>
#include <cstdint>

#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/capture.h"
#include "game/dirty_list.h"
#include "game/playfield.h"

PlayerRecord PlayerState = {};
std::uint8_t GameOverPending = 0;
LifeTaker LastLifeTaker = LifeTaker::None;

namespace {

// The first arrow key held moves the player; true when one is held.
bool MovePlayer(FrameKeys keys) {
    PlayerRecord& p = PlayerState;
    // The order of the tests settles which key wins when several are held, so there is no diagonal
    // movement.
    if (Held(keys, VK_RIGHT)) {
        if (p.x < ScreenWidth - 2) ++p.x;
    } else if (Held(keys, VK_DOWN)) {
        if (p.y < ScreenHeight - 2) ++p.y;
    } else if (Held(keys, VK_LEFT)) {
        if (p.x > 1) --p.x;
    } else if (Held(keys, VK_UP)) {
        if (p.y > 1) --p.y;
    } else {
        return false;
    }
    // Also true when the edge stopped the step: it reports a held key, not a changed position.
    return true;
}

void ShowWholePlayfield() {
    ShowPlayfield();
    PushDirty(0, 0, ScreenWidth, ScreenHeight);
}

void Capture() {
    PlayerRecord& p = PlayerState;
    PlayFilledSound();
    ClaimTrail(p.x, p.y);
    FillAfterCapture(p.x, p.y, p.startX, p.startY);
    ShowWholePlayfield();
    p.drawing = 0;
}

}  // namespace

void ResetPlayerState() {
    PlayerState = {};
    GameOverPending = 0;
    LastLifeTaker = LifeTaker::None;
}

void ResetPlayer() {
    PlayerState.drawing = 0;
    PlayerState.x = ScreenWidth / 2;
    PlayerState.y = 1;
}

void StepPlayer(FrameKeys keys) {
    PlayerRecord& p = PlayerState;
    // Marks the pixel about to be left, so the line trails behind the player.
    if (p.drawing) WritePlayfieldPixel(p.x, p.y, MarkTrail);
    const bool moving = MovePlayer(keys);
    const std::uint16_t v = ReadPixel(LivePlayfield, p.x, p.y);
    if (v == MarkFree) {
        // Only the first free pixel of a line is kept as its start; Capture passes it to the fill.
        if (!p.drawing) {
            p.startX = p.x;
            p.startY = p.y;
        }
        p.drawing = 1;
        return;
    }
    // A player who stops while drawing stands on the trail just written; without the test for
    // moving that would cost a life.
    if (!moving || !p.drawing) return;
    if (v == MarkTrail || v == MarkMonster || v == MarkSnake) {
        LastLifeTaker = v == MarkTrail   ? LifeTaker::OwnLine
                        : v == MarkSnake ? LifeTaker::Snake
                                         : LifeTaker::MonsterPixel;
        LoseLife();
        return;
    }
    Capture();
}

void LoseLife() {
    PlayerRecord& p = PlayerState;
    PlayDeadSound();
    --p.lives;
    // The game ends below zero, so a player with 0 lives still plays on. The early return leaves
    // line and position as they were.
    if (p.lives < 0) {
        GameOverPending = 1;
        return;
    }
    // Needs the position where the line ended, so it runs before x and y are reset.
    EraseTrail(p.x, p.y);
    p.drawing = 0;
    p.x = ScreenWidth / 2;
    p.y = 1;
    ShowWholePlayfield();
}

void AddScore(std::int32_t points) {
    const std::int32_t old = PlayerState.score;
    // Saturates instead of overflowing on an endless run.
    const std::int64_t sum = static_cast<std::int64_t>(old) + points;
    PlayerState.score = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    // Compares the multiples of 5000 reached: going from 4990 to 5010 raises 0 to 5000 and grants
    // a life.
    if (PlayerState.score / 5000 * 5000 > old / 5000 * 5000) {
        PlayLifeSound();
        ++PlayerState.lives;
    }
}
