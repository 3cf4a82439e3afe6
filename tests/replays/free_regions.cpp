/*
 * Splits the open pixels into connected regions and prepares counts so that the gain of a line
 * needs no scan of the playfield. FindRegions labels first, then sums columns and rows, then files
 * monster pixels under their region's label; Gain reads all three. The result is a snapshot and
 * must be built again once the playfield or the monsters change.
 */
#include "replays/free_regions.h"

#include "game/monsters.h"
#include "replays/forecast.h"

namespace scripted {
namespace {

constexpr int kMinRegion = 64;  // smaller free pockets are not worth a line

// The caller must pass the next unused id, r.size.size(), because the count is appended at the
// end.
void FloodLabel(Regions& r, std::size_t seed, std::int32_t id) {
    std::vector<std::size_t> stack{seed};
    r.label[seed] = id;
    std::int32_t count = 0;
    while (!stack.empty()) {
        const std::size_t i = stack.back();
        stack.pop_back();
        ++count;
        const std::int32_t x = static_cast<std::int32_t>(i % ScreenWidth);
        const std::int32_t y = static_cast<std::int32_t>(i / ScreenWidth);
        for (int d = 0; d < 4; ++d) {
            const std::int32_t nx = x + kDx[d], ny = y + kDy[d];
            // At would read wall out here, but the index j could wrap into a neighbouring row or
            // leave the array.
            if (nx < 0 || ny < 0 || nx >= ScreenWidth || ny >= ScreenHeight) continue;
            const std::size_t j = static_cast<std::size_t>(ny) * ScreenWidth + nx;
            if (r.label[j] < 0 && Open(At(nx, ny))) {
                // Labelled when pushed, not when popped, so no pixel is stacked or counted twice.
                r.label[j] = id;
                stack.push_back(j);
            }
        }
    }
    r.size.push_back(count);
}

void AddMonsterPixel(Regions& r, Point p) {
    const std::int32_t id = r.LabelAt(p);
    // A monster on claimed ground has no label and holds no region.
    if (id >= 0) r.monsters[id].push_back(p);
}

}  // namespace

Regions FindRegions() {
    Regions r;
    r.label.assign(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, -1);
    for (std::size_t i = 0; i < r.label.size(); ++i)
        if (r.label[i] < 0 && Open(At(i % ScreenWidth, i / ScreenWidth)))
            FloodLabel(r, i, static_cast<std::int32_t>(r.size.size()));
    const std::size_t n = r.size.size();
    r.columns.resize(n);
    r.rows.resize(n);
    r.monsters.resize(n);
    for (std::size_t id = 0; id < n; ++id) {
        // Small regions keep empty tables, which Gain takes as its sign to return just the line's
        // length.
        if (r.size[id] < kMinRegion) continue;
        r.columns[id].assign(ScreenWidth + 1, 0);
        r.rows[id].assign(ScreenHeight + 1, 0);
    }
    for (std::size_t i = 0; i < r.label.size(); ++i) {
        const std::int32_t id = r.label[i];
        if (id < 0 || r.columns[id].empty()) continue;
        // Stored one place up, so after summing, entry x counts the pixels in columns before x:
        // columns of 5, 7 and 4 pixels become 0, 5, 12, 16.
        ++r.columns[id][i % ScreenWidth + 1];
        ++r.rows[id][i / ScreenWidth + 1];
    }
    for (std::size_t id = 0; id < n; ++id) {
        for (std::size_t x = 1; x < r.columns[id].size(); ++x)
            r.columns[id][x] += r.columns[id][x - 1];
        for (std::size_t y = 1; y < r.rows[id].size(); ++y) r.rows[id][y] += r.rows[id][y - 1];
    }
    for (const Mover& m : Movers()) AddMonsterPixel(r, {m.PixelX(), m.PixelY()});
    for (int i = 0; i < SnakeCount; ++i)
        for (int b = 0; b < Snakes[i].bodyLength && b < MaxSnakeBody; ++b)
            AddMonsterPixel(r, {Snakes[i].bodyX[b], Snakes[i].bodyY[b]});
    return r;
}

std::int32_t Gain(const Regions& r, Point start, int dir, int length) {
    const std::int32_t id = r.LabelAt({start.x + kDx[dir], start.y + kDy[dir]});
    if (id < 0 || r.columns[id].empty()) return length;
    const bool vertical = kDx[dir] == 0;
    const std::int32_t at = vertical ? start.x : start.y;
    const std::vector<std::int32_t>& prefix = vertical ? r.columns[id] : r.rows[id];
    // The line's own column or row belongs to neither side: with 0, 5, 12, 16 and at = 1, before
    // is 5 and after is 16 - 12 = 4.
    const std::int32_t before = prefix[at], after = r.size[id] - prefix[at + 1];
    bool beforeHeld = false, afterHeld = false;
    for (const Point& m : r.monsters[id]) {
        const std::int32_t v = vertical ? m.x : m.y;
        // A monster exactly on the line holds both sides.
        beforeHeld = beforeHeld || v <= at;
        afterHeld = afterHeld || v >= at;
    }
    return length + (beforeHeld ? 0 : before) + (afterHeld ? 0 : after);
}

}  // namespace scripted
