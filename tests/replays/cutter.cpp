#include "replays/cutter.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "engine/display/display.h"
#include "game/monsters.h"
#include "game/player.h"
#include "platform/win_api.h"
#include "replays/forecast.h"
#include "replays/free_regions.h"

using namespace scripted;

namespace {

constexpr int kKeys[4] = {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP};
constexpr int kMaxFrames = 350;       // a plan longer than this is stale before it ends
constexpr int kChaserPatience = 400;  // frames a life waits for a Chaser before drawing lines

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

// --- Boxes: out from claimed ground, across, and back to it, around free
// pixels only. With an Eater about, no straight line leaves a side free of
// monsters, but a small box beside the claimed ground often is.

struct BoxShape {
    int depth = 0, width = 0, side = 0;  // steps out and across; the turn, 1 or 3
};

Point Ahead(Point p, int dir, int steps) {
    return {p.x + kDx[dir] * steps, p.y + kDy[dir] * steps};
}

bool FreeRun(Point from, int dir, int steps) {
    for (int k = 1; k <= steps; ++k) {
        const Point p = Ahead(from, dir, k);
        if (At(p.x, p.y) != MarkFree) return false;
    }
    return true;
}

bool ClaimedRun(Point from, int dir, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const Point p = Ahead(from, dir, k);
        if (!IsClaimed(At(p.x, p.y))) return false;
    }
    return true;
}

// The three sides lie on free pixels and end on claimed ground, the fourth
// is claimed ground.
bool BoxFits(Point start, int dir, const BoxShape& b) {
    const int across = (dir + b.side) % 4, back = (dir + 2) % 4;
    const Point corner = Ahead(start, dir, b.depth), far = Ahead(corner, across, b.width);
    const Point end = Ahead(far, back, b.depth);
    return FreeRun(start, dir, b.depth) && FreeRun(corner, across, b.width) &&
           FreeRun(far, back, b.depth - 1) && IsClaimed(At(end.x, end.y)) &&
           ClaimedRun(start, across, b.width);
}

Box BoxOf(Point start, int dir, const BoxShape& b) {
    const Point far = Ahead(Ahead(start, dir, b.depth), (dir + b.side) % 4, b.width);
    return {std::min(start.x, far.x), std::min(start.y, far.y), std::max(start.x, far.x),
            std::max(start.y, far.y)};
}

bool InsideFree(const Box& box) {
    for (std::int32_t y = box.y0 + 1; y < box.y1; ++y)
        for (std::int32_t x = box.x0 + 1; x < box.x1; ++x)
            if (At(x, y) != MarkFree) return false;
    return true;
}

std::vector<int> BoxKeys(int dir, const BoxShape& b) {
    std::vector<int> keys(b.depth / 3, kKeys[dir]);
    keys.insert(keys.end(), b.width / 3, kKeys[(dir + b.side) % 4]);
    keys.insert(keys.end(), b.depth / 3, kKeys[(dir + 2) % 4]);
    return keys;
}

constexpr int kDepths[] = {12, 24, 36, 48, 60, 75, 90};
constexpr int kWidths[] = {24, 48, 72, 96, 120, 150};

struct Candidate {
    Line line;
    double score;
    BoxShape box;
};

}  // namespace

void Cutter::Restart() {
    Forget();
    chaserWait_ = 0;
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
            const double score =
                hunting ? -total : Gain(regions, start, d, length) / (total + 15.0);
            candidates.push_back({line, score, {}});
        }
        if (hunting || EaterCount == 0) continue;
        for (int d = 0; d < 4; ++d) {
            if (At(start.x + kDx[d], start.y + kDy[d]) != MarkFree) continue;
            for (int side : {1, 3})
                for (int depth : kDepths)
                    for (int width : kWidths) {
                        const BoxShape b{depth, width, side};
                        if (!BoxFits(start, d, b)) continue;
                        const int total = frames + (2 * depth + width) / 3;
                        const double area = double(depth) * width;
                        candidates.push_back(
                            {Line{start, d, depth, frames}, area / (total + 15.0), b});
                    }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const std::vector<Mover> movers = Movers();
    const std::size_t tries = std::min<std::size_t>(candidates.size(), 600);
    for (std::size_t i = 0; i < tries; ++i) {
        const Line& line = candidates[i].line;
        const BoxShape& b = candidates[i].box;
        if (b.depth > 0) {
            const Box box = BoxOf(line.start, line.dir, b);
            if (!InsideFree(box) ||
                !BoxSafe(movers, box, line.start, line.walkFrames, (2 * b.depth + b.width) / 3))
                continue;
            plan_.draw = BoxKeys(line.dir, b);
            plan_.box = box;
        } else if (!Acceptable(movers, line, hunted_)) {
            continue;
        }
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
    if (!plan_.draw.empty())
        return At(start.x + kDx[plan_.dir], start.y + kDy[plan_.dir]) == MarkFree &&
               InsideFree(plan_.box) &&
               BoxSafe(Movers(), plan_.box, start, 0, static_cast<int>(plan_.draw.size()));
    if (LineLength(start, plan_.dir) != plan_.length) return false;
    return Acceptable(Movers(), Line{start, plan_.dir, plan_.length, 0}, hunted_);
}

// A Chaser steers towards the player and stops at claimed ground: the
// player waits for it there and then steps out into its way.
int Cutter::MeetChaser() {
    const PlayerRecord& p = PlayerState;
    if (p.drawing || ChaserCount == 0 || hunted_ != static_cast<int>(MonsterKind::Chaser) ||
        chaserWait_ > kChaserPatience)
        return -1;
    const MonsterRecord& c = Chasers[0];
    const std::int32_t dx = c.x - p.x, dy = c.y - p.y;
    if (std::max(std::abs(dx), std::abs(dy)) > 160) return -1;
    ++chaserWait_;
    const int dir = std::abs(dx) >= std::abs(dy) ? (dx > 0 ? 0 : 2) : (dy > 0 ? 1 : 3);
    const bool near = std::max(std::abs(dx), std::abs(dy)) <= 9;
    if (!near || At(p.x + kDx[dir], p.y + kDy[dir]) != MarkFree) return 0;
    lastDir_ = dir;
    drawing_.clear();
    Forget();
    return kKeys[dir];
}

int Cutter::NextKey() {
    const PlayerRecord& p = PlayerState;
    const int meet = MeetChaser();
    if (meet >= 0) return meet;
    if (p.drawing) {  // a line is never left half drawn
        if (drawn_ < drawing_.size()) return drawing_[drawn_++];
        return drawing_.empty() ? kKeys[lastDir_] : drawing_.back();
    }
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
    drawing_ = plan_.draw;
    drawn_ = drawing_.empty() ? 0 : 1;
    Forget();  // the next plan starts where this line ends
    return kKeys[lastDir_];
}
