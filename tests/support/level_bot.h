// A simple player for whole levels with the built data set: it cuts the
// playfield in vertical lines away from the monster until three quarters
// are claimed.
#pragma once

#include <cstdint>

#include "support/temp_workspace.h"

// Copies the built data set's archives into the workspace; false when the
// data set has not been built.
bool CopyDataSet(const TempWorkspace& workspace);

// One frame's keys: walk the top edge to the column, then cut downwards.
struct Bot {
    std::int32_t target = -1;
    void Keys();
};
