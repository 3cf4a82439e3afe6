#include "replays/cutter.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "engine/display/display.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/win_api.h"

namespace {

struct Point {
    std::int32_t x, y;
};

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
constexpr int kKeys[4] = {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP};
constexpr int kMaxFrames = 350;  // a plan longer than this is stale before it ends
constexpr int kMinRegion = 64;   // smaller free pockets are not worth a line

std::uint16_t At(std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return MarkWall;
    return LivePlayfield->Pixels()[static_cast<std::size_t>(y) * ScreenWidth + x];
}

bool Open(std::uint16_t v) { return v == MarkFree || v == MarkMonster || v == MarkSnake; }

// The player's own step: one pixel, kept inside the frame.
Point Move(Point p, int dir) {
    p.x = std::clamp(p.x + kDx[dir], 1, ScreenWidth - 2);
    p.y = std::clamp(p.y + kDy[dir], 1, ScreenHeight - 2);
    return p;
}

bool OnLattice(Point p) { return p.x >= 2 && (p.x - 2) % 3 == 0 && (p.y - 1) % 3 == 0; }
int LatticeColumns() { return (ScreenWidth - 2 - 2) / 3 + 1; }
int LatticeRows() { return (ScreenHeight - 2 - 1) / 3 + 1; }
Point PointOf(int node) {
    return {2 + node % LatticeColumns() * 3, 1 + node / LatticeColumns() * 3};
}

// --- The free regions: connected open pixels, their sizes per column and
// row, and the monster pixels inside each.

struct Regions {
    std::vector<std::int32_t> label;
    std::vector<std::int32_t> size;
    std::vector<std::vector<std::int32_t>> columns, rows;  // prefix counts, big regions only
    std::vector<std::vector<Point>> monsters;

    std::int32_t LabelAt(Point p) const {
        if (p.x < 0 || p.y < 0 || p.x >= ScreenWidth || p.y >= ScreenHeight) return -1;
        return label[static_cast<std::size_t>(p.y) * ScreenWidth + p.x];
    }
};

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
            if (nx < 0 || ny < 0 || nx >= ScreenWidth || ny >= ScreenHeight) continue;
            const std::size_t j = static_cast<std::size_t>(ny) * ScreenWidth + nx;
            if (r.label[j] < 0 && Open(At(nx, ny))) {
                r.label[j] = id;
                stack.push_back(j);
            }
        }
    }
    r.size.push_back(count);
}

void AddMonsterPixel(Regions& r, Point p) {
    const std::int32_t id = r.LabelAt(p);
    if (id >= 0) r.monsters[id].push_back(p);
}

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
        if (r.size[id] < kMinRegion) continue;
        r.columns[id].assign(ScreenWidth + 1, 0);
        r.rows[id].assign(ScreenHeight + 1, 0);
    }
    for (std::size_t i = 0; i < r.label.size(); ++i) {
        const std::int32_t id = r.label[i];
        if (id < 0 || r.columns[id].empty()) continue;
        ++r.columns[id][i % ScreenWidth + 1];
        ++r.rows[id][i / ScreenWidth + 1];
    }
    for (std::size_t id = 0; id < n; ++id) {
        for (std::size_t x = 1; x < r.columns[id].size(); ++x) r.columns[id][x] += r.columns[id][x - 1];
        for (std::size_t y = 1; y < r.rows[id].size(); ++y) r.rows[id][y] += r.rows[id][y - 1];
    }
    for (const Mover& m : Movers()) AddMonsterPixel(r, {m.PixelX(), m.PixelY()});
    for (int i = 0; i < SnakeCount; ++i)
        for (int b = 0; b < Snakes[i].bodyLength && b < MaxSnakeBody; ++b)
            AddMonsterPixel(r, {Snakes[i].bodyX[b], Snakes[i].bodyY[b]});
    return r;
}

// The area a line claims: the parts of its region on either side that hold
// no monster (taken as cut apart by the line, as for the usual rectangles).
std::int32_t Gain(const Regions& r, Point start, int dir, int length) {
    const std::int32_t id = r.LabelAt(Move(start, dir));
    if (id < 0 || r.columns[id].empty()) return length;
    const bool vertical = kDx[dir] == 0;
    const std::int32_t at = vertical ? start.x : start.y;
    const std::vector<std::int32_t>& prefix = vertical ? r.columns[id] : r.rows[id];
    const std::int32_t before = prefix[at], after = r.size[id] - prefix[at + 1];
    bool beforeHeld = false, afterHeld = false;
    for (const Point& m : r.monsters[id]) {
        const std::int32_t v = vertical ? m.x : m.y;
        beforeHeld = beforeHeld || v <= at;
        afterHeld = afterHeld || v >= at;
    }
    return length + (beforeHeld ? 0 : before) + (afterHeld ? 0 : after);
}

// --- Where the monsters will be: each kind's step on the playfield as it
// stands, other monsters and the random turns left out.

bool Free(std::int32_t x, std::int32_t y) { return Open(At(x, y)); }

void StepMover(Mover& m, Point target) {
    switch (m.kind) {
    case MonsterKind::Bouncer:
    case MonsterKind::Drifter: {
        const int s = m.kind == MonsterKind::Drifter ? 8 : 1;
        if (Free((m.x + m.dx) / s, (m.y + m.dy) / s)) {
            m.x += m.dx;
            m.y += m.dy;
        } else if (!Free((m.x + m.dx) / s, m.y / s)) {
            m.dx = -m.dx;
        } else {
            m.dy = -m.dy;
        }
        break;
    }
    case MonsterKind::Snake:
        if (Free(m.x + m.dx, m.y + m.dy)) m.x += m.dx, m.y += m.dy;
        break;
    case MonsterKind::Eater: {
        const std::uint16_t v = At(m.x + m.dx, m.y + m.dy);
        if (v != MarkWall && v != MarkMonster && v != MarkSnake) m.x += m.dx, m.y += m.dy;
        break;
    }
    case MonsterKind::Chaser: {
        if (Free(m.x + m.dx, m.y + m.dy)) m.x += m.dx, m.y += m.dy;
        const std::int32_t ax = std::abs(target.x - m.x), ay = std::abs(target.y - m.y);
        if (ax < ay) m.dx = 0, m.dy = target.y < m.y ? -1 : 1;
        if (ax > ay) m.dy = 0, m.dx = target.x < m.x ? -1 : 1;
        break;
    }
    }
}

Point PixelOf(const Mover& m) { return {m.PixelX(), m.PixelY()}; }

// How near a monster of each kind may come to the line: the random ones
// get room for a turn.
int Margin(MonsterKind kind) {
    switch (kind) {
    case MonsterKind::Bouncer:
    case MonsterKind::Drifter: return 3;
    case MonsterKind::Chaser: return 4;
    default: return 6;
    }
}

struct Line {
    Point start;
    int dir;
    int length;      // steps to the first claimed pixel
    int walkFrames;  // frames before the line begins
};

// Chebyshev distance from p to the first n pixels of the line.
std::int32_t DistanceToLine(Point p, const Line& line, int n) {
    const Point a = {line.start.x + kDx[line.dir], line.start.y + kDy[line.dir]};
    const Point b = {line.start.x + kDx[line.dir] * n, line.start.y + kDy[line.dir] * n};
    const std::int32_t lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
    const std::int32_t ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
    const std::int32_t dx = p.x < lx ? lx - p.x : p.x > hx ? p.x - hx : 0;
    const std::int32_t dy = p.y < ly ? ly - p.y : p.y > hy ? p.y - hy : 0;
    return std::max(dx, dy);
}

// The first step at which a monster comes within its margin (0 for the
// hunted kind: it has to touch the line), or -1; who it is in *kind.
int FirstContact(const std::vector<Mover>& movers, const Line& line, int hunted,
                 MonsterKind* kind) {
    const int steps = 3 * (line.walkFrames + (line.length + 2) / 3);
    int first = -1;
    for (Mover m : movers) {
        const bool hunt = static_cast<int>(m.kind) == hunted;
        for (int k = 0; k < steps && (first < 0 || k < first); ++k) {
            StepMover(m, line.start);
            const int margin = hunt ? 0 : Margin(m.kind);
            const int drawn = 3 * (k / 3 - line.walkFrames) + k % 3 + 1;
            if (drawn < 1 || drawn >= line.length) continue;
            if (DistanceToLine(PixelOf(m), line, drawn) <= margin) {
                first = k;
                *kind = m.kind;
            }
        }
    }
    return first;
}

bool Present(int kind) {
    const std::int32_t counts[MonsterKindCount] = {BouncerCount, SnakeCount, DrifterCount,
                                                   EaterCount, ChaserCount};
    return kind >= 0 && kind < MonsterKindCount && counts[kind] > 0;
}

// Safe: no monster near. Hunting: the hunted kind touches it first.
bool Acceptable(const std::vector<Mover>& movers, const Line& line, int hunted) {
    MonsterKind kind = MonsterKind::Bouncer;
    const int contact = FirstContact(movers, line, Present(hunted) ? hunted : -1, &kind);
    if (!Present(hunted)) return contact < 0;
    return contact >= 0 && static_cast<int>(kind) == hunted;
}

// --- Lines the player can draw from a lattice point.

// Steps from start along dir to the first claimed pixel, or 0 when the
// line would meet anything else or leave the player off the lattice.
int LineLength(Point start, int dir) {
    Point p = start;
    int length = 0;
    for (;;) {
        p = {p.x + kDx[dir], p.y + kDy[dir]};
        ++length;
        const std::uint16_t v = At(p.x, p.y);
        if (IsClaimed(v)) break;
        if (v != MarkFree || length > ScreenWidth) return 0;
    }
    if (length < 2) return 0;
    // The frame's remaining steps go on over claimed ground.
    for (int k = length; k % 3 != 0; ++k) {
        p = Move(p, dir);
        if (!IsClaimed(At(p.x, p.y))) return 0;
    }
    return OnLattice(p) ? length : 0;
}

bool WalkEdge(Point from, int dir, Point* to) {
    Point p = from;
    for (int k = 0; k < 3; ++k) {
        p = Move(p, dir);
        if (!IsClaimed(At(p.x, p.y))) return false;
    }
    *to = p;
    return p.x != from.x || p.y != from.y;
}

// Frames to every place the player can walk to over claimed ground, a
// frame's three steps at a time; from any place, so a player that a lost
// life left off the lattice finds its way back (the frame's edges clamp).
struct Walks {
    std::vector<int> frames, via;  // per pixel: frames to reach it, 4 x the place before + key
};

int IndexOf(Point p) { return p.y * ScreenWidth + p.x; }
Point PixelAt(int index) { return {index % ScreenWidth, index / ScreenWidth}; }

Walks WalkFrom(Point player) {
    Walks w;
    w.frames.assign(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, -1);
    w.via.assign(w.frames.size(), -1);
    std::deque<int> queue{IndexOf(player)};
    w.frames[queue.front()] = 0;
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        if (w.frames[n] >= kMaxFrames) continue;
        for (int d = 0; d < 4; ++d) {
            Point to;
            if (!WalkEdge(PixelAt(n), d, &to)) continue;
            const int m = IndexOf(to);
            if (w.frames[m] >= 0) continue;
            w.frames[m] = w.frames[n] + 1;
            w.via[m] = n * 4 + d;
            queue.push_back(m);
        }
    }
    return w;
}

std::vector<int> WalkKeys(const Walks& w, int index) {
    std::vector<int> dirs;
    while (w.frames[index] > 0) {
        dirs.push_back(w.via[index] % 4);
        index = w.via[index] / 4;
    }
    std::reverse(dirs.begin(), dirs.end());
    return dirs;
}

struct Candidate {
    Line line;
    double score;
};

template <typename Record>
void AddMovers(std::vector<Mover>& all, MonsterKind kind, const Record* records,
               std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        all.push_back({kind, records[i].x, records[i].y, records[i].dx, records[i].dy});
}

}  // namespace

std::vector<Mover> Movers() {
    std::vector<Mover> all;
    AddMovers(all, MonsterKind::Bouncer, Bouncers, BouncerCount);
    AddMovers(all, MonsterKind::Snake, Snakes, SnakeCount);
    AddMovers(all, MonsterKind::Drifter, Drifters, DrifterCount);
    AddMovers(all, MonsterKind::Eater, Eaters, EaterCount);
    AddMovers(all, MonsterKind::Chaser, Chasers, ChaserCount);
    return all;
}

const char* MonsterKindName(MonsterKind kind) {
    static const char* const names[MonsterKindCount] = {"bouncer", "snake", "drifter", "eater",
                                                        "chaser"};
    return names[static_cast<int>(kind)];
}

void Cutter::Forget() {
    plan_ = Plan();
    next_ = 0;
    waited_ = 0;
}

bool Cutter::Replan() {
    Forget();
    const Point player = {PlayerState.x, PlayerState.y};
    if (!IsClaimed(At(player.x, player.y))) return false;
    const Regions regions = FindRegions();
    const Walks walks = WalkFrom(player);
    const bool hunting = Present(hunted_);
    std::vector<Candidate> candidates;
    for (int n = 0; n < LatticeColumns() * LatticeRows(); ++n) {
        const Point start = PointOf(n);
        const int frames = walks.frames[IndexOf(start)];
        if (frames < 0) continue;
        for (int d = 0; d < 4; ++d) {
            const int length = LineLength(start, d);
            if (length == 0) continue;
            const Line line{start, d, length, frames};
            const int total = frames + (length + 2) / 3;
            if (total > kMaxFrames) continue;
            // Hunting, the nearest line comes first; otherwise the most area a frame.
            const double score = hunting ? -total : Gain(regions, start, d, length) / (total + 15.0);
            candidates.push_back({line, score});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const std::vector<Mover> movers = Movers();
    const std::size_t tries = std::min<std::size_t>(candidates.size(), 600);
    for (std::size_t i = 0; i < tries; ++i) {
        const Line& line = candidates[i].line;
        if (!Acceptable(movers, line, hunted_)) continue;
        for (int d : WalkKeys(walks, IndexOf(line.start))) plan_.walk.push_back(kKeys[d]);
        plan_.startX = line.start.x;
        plan_.startY = line.start.y;
        plan_.dir = line.dir;
        plan_.length = line.length;
        return true;
    }
    return false;
}

bool Cutter::StillSafe() const {
    const Point start = {plan_.startX, plan_.startY};
    if (LineLength(start, plan_.dir) != plan_.length) return false;
    return Acceptable(Movers(), Line{start, plan_.dir, plan_.length, 0}, hunted_);
}

int Cutter::NextKey() {
    const PlayerRecord& p = PlayerState;
    if (p.drawing) return kKeys[lastDir_];  // a line is never left half drawn
    const bool walked = next_ == plan_.walk.size();
    if (plan_.length == 0 || (walked && (p.x != plan_.startX || p.y != plan_.startY))) {
        if (waited_ > 0) {  // nothing was acceptable a moment ago: look again later
            --waited_;
            return 0;
        }
        if (!Replan()) {
            waited_ = 4;
            return 0;
        }
    }
    if (next_ < plan_.walk.size()) return plan_.walk[next_++];
    if (!StillSafe()) {
        if (++waited_ > 20) Forget();
        return 0;
    }
    lastDir_ = plan_.dir;
    Forget();  // the next plan starts where this line ends
    return kKeys[lastDir_];
}
