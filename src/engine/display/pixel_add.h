// Additive drawing: the channel-wise sum of 16-bit pixels, each channel
// clipped at its maximum, in RGB555 (greenBits 5) or RGB565 (greenBits 6).
#pragma once

#include <cstdint>

std::uint16_t AddPixels(std::uint16_t target, std::uint16_t sprite, int greenBits);
// Adds a row scaled by step (source pixels per target pixel in 1/256) onto
// count target pixels: target[i] = AddPixels(target[i], source[(start + i
// * step) >> 8]), several pixels at a time where the processor can. A source
// pixel 0 is transparent and leaves its target pixel as it was (bit 15 of
// an RGB555 pixel included).
void AddScaledRow(std::uint16_t* target, const std::uint16_t* source, std::int32_t start,
                  std::int32_t step, std::int32_t count, int greenBits);
// The same one pixel at a time: what the row above must match bit for bit.
void AddScaledRowScalar(std::uint16_t* target, const std::uint16_t* source, std::int32_t start,
                        std::int32_t step, std::int32_t count, int greenBits);
