// What the scenic pictures share: colour ramps, silhouettes against haze,
// water mirroring what stands above it, stars and trees.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pic_image.h"

// A colour along evenly spaced stops, t from 0 to 1.
Rgb Ramp(const std::vector<Rgb>& stops, float t);
// Fills from a skyline (the top edge's row in each column, fractional) down
// to row bottom, anti-aliased along the top.
void PaintBelow(Image& image, const std::function<float(int x)>& top, int bottom, Rgb colour);
// Water from row surface down: the picture above mirrored and rippled,
// darker and deeper towards the viewer.
void PaintWater(Image& image, int surface, Rgb deep, float ripple, std::uint32_t seed);
// Stars over rows 0 to bottom, fewer and fainter towards it.
void PaintStarField(Image& image, int bottom, int count, std::uint32_t seed);
// A conifer: tiers of branches narrowing to the top.
void PaintPine(Image& image, float x, float base, float height, Rgb colour);
