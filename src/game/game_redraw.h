// The game's screen drawn again after a switch away that its surfaces
// survived, so the game goes on where it stood.
#pragma once

// True when a surface that holds part of the game lost its contents: the
// level cannot go on and is rebuilt.
bool GameSurfacesLost();
// The screen of the state the game is in: the viewer, the pause picture or
// the play frame (playfield, monsters, marker and strip).
void RedrawGameScreen();
// PAUSED.PIX over the whole screen (black without it).
void ShowPausePicture();
