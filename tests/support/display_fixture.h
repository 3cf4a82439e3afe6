// Sets up the headless platform and the game's display for one test.
#pragma once

#include "engine/display/display.h"
#include "platform/headless/headless.h"
#include "support/temp_workspace.h"

// A headless display of 640 x 480 in the given pixel layout (5 or 6 green bits).
class HeadlessDisplay {
public:
    explicit HeadlessDisplay(int greenBits = 6);
    ~HeadlessDisplay();
    const TempWorkspace& Workspace() const { return workspace_; }

private:
    TempWorkspace workspace_;
};

// A 16-bit pixel from 8-bit components in the display's layout.
std::uint16_t PixelOf(int red, int green, int blue);
