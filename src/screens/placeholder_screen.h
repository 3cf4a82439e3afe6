// A plain start screen that stands in for the title screens: Return starts
// a game, Escape quits. Also serves the game-over picture.
#pragma once

void SetUpPlaceholderScreen();
