// Background music: the title module on the title and menu screens, the
// game module in the game, played by the module player. At most one
// module is loaded at a time.
#pragma once

#include "platform/module_player.h"

extern LPAUDIOMODULE CurrentModule;  // the loaded module, or null: silence

// Back to a fresh program's state: no module, no output open, none closed.
void ResetMusic();
void StartMusicSystem();
void PlayTitleMusic();
void PlayGameMusic();
void StopMusic();
// The music's tempo, 1 (its own) to AUDIO_MAX_SPEED times as fast, for the
// module playing and every one played after it.
void SetMusicSpeed(UINT times);
void CloseMusicSystem();
