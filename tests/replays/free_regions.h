// The free regions of the playfield: connected open pixels, how many of
// them lie in each column and row, and the monster pixels inside each;
// enough to tell what a straight line would claim.
#pragma once

#include <cstdint>
#include <vector>

#include "replays/field_view.h"

namespace scripted {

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

Regions FindRegions();
// The area a line of length steps from start claims: the parts of its
// region on either side that hold no monster (taken as cut apart by the
// line, as the usual rectangles are).
std::int32_t Gain(const Regions& r, Point start, int dir, int length);

}  // namespace scripted
