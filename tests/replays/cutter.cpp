#include "replays/cutter.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "engine/display/display.h"
#include "game/player.h"
#include "platform/win_api.h"
#include "replays/forecast.h"
#include "replays/free_regions.h"

using namespace scripted;

namespace {

constexpr int kKeys[4] = {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP};
constexpr int kMaxFrames = 350;  // a plan longer than this is stale before it ends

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

struct Candidate {
    Line line;
    double score;
};

}  // namespace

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
