// The level pictures that have files of their own.
#pragma once

#include "pic_image.h"

// A mountain lake at sunset.
Image PaintLandscape(int width, int height);
// A rose window of stained glass.
Image PaintMosaic(int width, int height);
// A nebula with stars and a ringed planet.
Image PaintStarscape(int width, int height);
