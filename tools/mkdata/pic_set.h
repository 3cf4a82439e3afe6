// The game's pictures as files: PIX for the screens, sprites, strip and
// digits; JPEG for the level pictures and the logos.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pic_image.h"

using NamedFile = std::pair<std::string, std::vector<std::uint8_t>>;
// A picture as the game will show it, for looking at it outside the game.
using NamedPreview = std::pair<std::string, Image>;

// TITEL, MENU1-3, EMENU1-3, START1, ESTART1, GAMEOVER, EGAMEOVER, TABLE, ETABLE, PAUSED, SPIEL,
// INFO, FNTS.
// previews, if not null, receives the shown colours of each.
std::vector<NamedFile> MakePixPictures(std::vector<NamedPreview>* previews);
// FELD1-5 (800 x 600), TORVE, MAKERS, EMAKERS (640 x 480).
std::vector<NamedFile> MakeJpegPictures(std::vector<NamedPreview>* previews);
