// The level pictures that have files of their own.
#pragma once

#include "pic_image.h"

// A mountain lake at sunset.
Image PaintLandscape(int width, int height);
// A nebula with stars and a ringed planet.
Image PaintStarscape(int width, int height);
// A lighthouse on a cliff over the sea at dusk.
Image PaintLighthouse(int width, int height);
// A city by the river at night.
Image PaintCityNight(int width, int height);
// Northern lights over snowy hills: the title's own picture.
Image PaintAurora(int width, int height);
