// The two tunes, composed here.
#pragma once

#include "mod_writer.h"

// The title tune: calm, A minor, 100 BPM.
ModSong MakeTitleSong();
// The game tune: driving, D minor, 140 BPM.
ModSong MakeGameSong();
